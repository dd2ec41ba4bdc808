/*
 * Fills a promotion visual from outside calls and turns its button clicks into callbacks.
 * SetupPrices, SetupTimer, SetupActions and RefreshContents are separate entry points, each
 * touching its own part and skipping scene references that are not set. Prices also drive the buy
 * lock, so ShowPrice ends up deciding whether the buttons respond. SetupTimer only records a
 * starting point; Update then works out the text from it. A click arrives by message name or
 * through a close listener and passes the current promoId to the kept action, so the id must be
 * set before the first click.
 */
#include "promotions/visuals/UIPromoGfx.h"

#include <cmath>
#include <memory>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "controller/GameManager.h"
#include "core/TextPlaceholders.h"
#include "core/TimeManager.h"
#include "economy/ZeviveDoVari.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/TimeSpan.h"
#include "promotions/visuals/PromoGfx.h"
#include "promotions/visuals/PromoLanguageContents.h"
#include "services/PluginsUtils.h"
#include "ui/shell/LocalizedText.h"
#include "ui/widgets/ButtonDisableCondition.h"

ENGINE_REGISTER_TYPE(UIPromoGfx, engine::Behaviour);

namespace {

using Quillon::Core::ReplacedAll;

// Switches the whole game object, so anything below the button appears and goes with it.
void ShowButton(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void ShowText(const engine::Ref<engine::ui::Text>& text, bool shown) {
  if (text) text->gameObject()->SetActive(shown);
}

}  // namespace

// The quoted names are what the visitor sees, so they must keep matching the scene data even if a
// member is renamed.
void UIPromoGfx::PriceStruct::Fields(engine::FieldVisitor& v) {
  v.Field("tfPrice", tfPrice);
  v.Field("tfPrevPrice", tfPrevPrice);
  v.Field("tfDiscount", tfDiscount);
  v.Field("shortDiscrountText", shortDiscrountText);
}

void UIPromoGfx::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Prices", Prices);
  v.Field("languageContents", languageContents);
  v.Field("additiveTextsToLocalize", additiveTextsToLocalize);
  v.Field("btPromoArea", btPromoArea);
  v.Field("btGetNow", btGetNow);
  v.Field("tfTimerLabel", tfTimerLabel);
  v.Field("tfTimer", tfTimer);
  v.Field("customGfx", customGfx);
  v.Field("buyNowText", buyNowText);
  v.Field("priceSpinner", priceSpinner);
  v.Field("buttonDisableCondition", buttonDisableCondition);
  v.Field("btClose", btClose);
}

const engine::MessageTable& UIPromoGfx::Messages() const {
  // Built once, on the first call, and shared by all instances: it holds member pointers, not
  // objects. The quoted names are how the handlers are addressed.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnPromoAreaClick", &UIPromoGfx::Signal_OnPromoAreaClick),
       engine::Message("Signal_OnGetNowClick", &UIPromoGfx::Signal_OnGetNowClick),
       engine::Message("Signal_OnGetNowParametizedClick", &UIPromoGfx::Signal_OnGetNowParametizedClick),
       engine::Message("Signal_OnCloseClick", &UIPromoGfx::Signal_OnCloseClick)});
  return table;
}

void UIPromoGfx::SetPromotionId(const std::string& id) {
  // An empty id keeps the earlier one, so a visual cannot be cleared this way.
  if (!id.empty()) promoId = id;
}

void UIPromoGfx::RefreshContents() {
  SetupLanguageContents();
  SetupCustomGfx();
}

void UIPromoGfx::SetupLanguageContents() {
  PromoLanguageContents::Show(languageContents);
  PromoLanguageContents::Localize(additiveTextsToLocalize);
}

void UIPromoGfx::SetupCustomGfx() {
  if (customGfx) customGfx->SetupCustomGfx();
}

// ---------------------------------------------------------------- prices

void UIPromoGfx::SetupPrices(const std::string& productId) {
  // Every entry shows the same product, so each sets the same lock state. With no entries the lock
  // is left as it was.
  for (const PriceStruct& price : Prices) ShowPrice(price, productId);
}

void UIPromoGfx::ShowPrice(const PriceStruct& price, const std::string& productId) {
  ZeviveDoVari* store = ZeviveDoVari::Instance();
  const ConfigurationManager* configuration = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> product = configuration != nullptr ? configuration->GetProductInfo(productId) : nullptr;
  const bool inStore = store != nullptr && store->IsProductAvailable(productId);
  // Free needs both sides: a catalogue price below 1 and a store that knows the product. A product
  // priced 0 that the store does not know yet takes the other branch and stays locked.
  if (inStore && product != nullptr && product->price < 1) {
    if (price.tfPrice) price.tfPrice->SetText(UIDynamic::LocalizedText("promo_free_price"));
    UnlockBuyButtons();
  } else {
    // Without a store the price is blank and the buttons lock; otherwise the store's own string is
    // shown, even while it is only a placeholder.
    if (price.tfPrice) price.tfPrice->SetText(store != nullptr ? store->GetPriceString(productId) : std::string());
    SetBuyButtonsLocked(!inStore);
  }

  // A product the configuration does not know counts as having no discount.
  const int32_t discount = product != nullptr ? product->freePercentage : 0;
  if (price.tfPrevPrice) {
    // Zero and negative percentages both hide the undiscounted price.
    if (discount < 1) {
      ShowText(price.tfPrevPrice, false);
    } else {
      ShowText(price.tfPrevPrice, true);
      const std::string priceString = store != nullptr ? store->GetPriceString(productId) : std::string();
      // The text is rewritten only when the price string yields a currency symbol. In the tests
      // "$3.99" with a discount of 20 gives "$4.99".
      if (store != nullptr && !InAppsFlowWrapper::InAppManager::GetCurrencySymbol(priceString).empty())
        price.tfPrevPrice->SetText(store->GetPreviousPriceText(productId, static_cast<float>(discount)));
    }
  }
  if (price.tfDiscount) {
    const std::string percentage = std::to_string(discount);
    // For a discount of 20 the short form is "20%"; the long one puts 20 in place of each "$" in
    // the localized sentence. A discount of 0 is written too, not hidden.
    price.tfDiscount->SetText(price.shortDiscrountText
                                  ? percentage + "%"
                                  : ReplacedAll(UIDynamic::LocalizedText("percentage_off"), "$", percentage));
  }
}

// A lock set by hand lasts only until the next SetupPrices that has an entry to show, which sets
// the state again from the store.
void UIPromoGfx::LockBuyButtons() { SetBuyButtonsLocked(true); }
void UIPromoGfx::UnlockBuyButtons() { SetBuyButtonsLocked(false); }

void UIPromoGfx::SetBuyButtonsLocked(bool locked) {
  if (btPromoArea) btPromoArea->SetInteractable(!locked);
  if (btGetNow) btGetNow->SetInteractable(!locked);
  // Label and spinner swap only as a pair. With just one of them present neither is touched, so a
  // label is not hidden with nothing in its place.
  if (buyNowText && priceSpinner) {
    buyNowText->SetActive(!locked);
    priceSpinner->SetActive(locked);
  }
}

// ---------------------------------------------------------------- buttons

void UIPromoGfx::SetupActions(PromoAction actPromoArea, PromoAction actGetNow, PromoAction actClose,
                              PromoIndexAction actGetNowParametized) {
  // Visibility is read before the moves below, since a moved-from function can no longer tell
  // whether an action was given. The indexed action has no say in whether btGetNow shows.
  ShowButton(btPromoArea, static_cast<bool>(actPromoArea));
  ShowButton(btGetNow, static_cast<bool>(actGetNow));
  ShowButton(btClose, static_cast<bool>(actClose));
  if (actPromoArea) actionPromoArea = std::move(actPromoArea);
  if (actGetNow) actionGetNow = std::move(actGetNow);
  if (actClose) actionClose = std::move(actClose);
  if (actGetNowParametized) actionGetNowParametized = std::move(actGetNowParametized);
}

void UIPromoGfx::SetupCloseButton(engine::ui::Button* button) {
  if (button == nullptr) return;
  // The replaced button is only hidden; it keeps its listener. Passing the current button again
  // skips this step.
  if (btClose && btClose.get() != button) ShowButton(btClose, false);
  btClose = button;
  // Shown only if a close action is already kept. If not, the button stays hidden until
  // SetupActions brings one.
  ShowButton(btClose, static_cast<bool>(actionClose));
  for (const auto& listened : closeListened_)
    if (listened.get() == button) return;
  closeListened_.emplace_back(button);
  // The button may outlive this visual, so the listener holds a Ref and tests it at each press. It
  // looks up the close action only then, so one set later still works.
  engine::Ref<UIPromoGfx> self(this);
  button->onClick.AddListener([self] {
    if (self) self->Signal_OnCloseClick();
  });
}

// The kept actions are copied before the call: an action may set up new ones.
void UIPromoGfx::Signal_OnPromoAreaClick() {
  if (PromoAction action = actionPromoArea) action(promoId);
}

void UIPromoGfx::Signal_OnGetNowClick() {
  if (PromoAction action = actionGetNow) action(promoId);
}

void UIPromoGfx::Signal_OnGetNowParametizedClick(int32_t callbackIndex) {
  // The index goes through unchanged, letting several buttons share one action: index 2 reaches it
  // as 2.
  if (PromoIndexAction action = actionGetNowParametized) action(promoId, callbackIndex);
}

void UIPromoGfx::Signal_OnCloseClick() {
  if (PromoAction action = actionClose) action(promoId);
}

void UIPromoGfx::OnCrossPromoUpdate() {
  for (const auto& condition : buttonDisableCondition)
    if (condition) condition->EvaluateCondition();
}

// ---------------------------------------------------------------- countdown

void UIPromoGfx::SetupTimer(double remainingTime) {
  // Both ends are excluded: 0 and kNoEndSeconds hide the countdown, 3725.5 shows it.
  timerIsVisible = remainingTime > 0.0 && remainingTime < kNoEndSeconds;
  if (tfTimerLabel) {
    ShowText(tfTimerLabel, timerIsVisible);
    // Written even while hidden, because Update empties this label when a countdown runs out and a
    // later one needs it back.
    tfTimerLabel->SetText(UIDynamic::LocalizedText("promo_timeleft"));
  }
  if (tfTimer) {
    ShowText(tfTimer, timerIsVisible);
    tfTimer->SetText(std::string());
  }
  if (!timerIsVisible) return;
  // These two values belong together: the time left is always the second minus the device time
  // passed since the first.
  timeAtSetup = PluginsUtils::GetNativeRealtimeSinceStartup();
  remainingTimeAtSetup = remainingTime;
  // A value in the past lets the next Update write the text without waiting out the half second.
  lastUpdateTime = -1.0f;
}

void UIPromoGfx::Update() {
  if (!timerIsVisible || !tfTimer) return;
  const float now = TimeManager::time();
  // Game time only limits how often the text is rewritten; the time left comes from the device
  // clock.
  if (now - lastUpdateTime <= 0.5f) return;
  lastUpdateTime = now;
  // Computed afresh from the starting point rather than counted down, so skipped or slow frames
  // add no drift.
  const double remaining = remainingTimeAtSetup - (PluginsUtils::GetNativeRealtimeSinceStartup() - timeAtSetup);
  if (remaining >= 0.0) {
    // Fractions are dropped: 3725.4 seconds left reads as 1h 02m 05s. The 64-bit count keeps the
    // tick product from overflowing an int.
    const auto seconds = static_cast<int64_t>(std::trunc(remaining));
    tfTimer->SetText(GameManager::GetTimeString(platform::TimeSpan(seconds * platform::TimeSpan::TicksPerSecond), true));
    return;
  }
  // Stops further updates until the next SetupTimer. The text objects stay active but empty.
  timerIsVisible = false;
  tfTimer->SetText(std::string());
  if (tfTimerLabel) tfTimerLabel->SetText(std::string());
}

void UIPromoGfx::OnApplicationPause(bool paused) {
  // Back from a pause the time left has moved on: refresh at once.
  if (!paused && timerIsVisible) lastUpdateTime = -1.0f;
}
