/*
 * Sells lives and infinite matches on one panel and keeps it open until the career status that
 * follows a purchase has come. Show fills in texts, prices and icons once, while Update sets the
 * buttons frame by frame from the current lives. A button press just starts a purchase; the
 * OnRefillProductPurchased and OnInfiniteMatchesProductPurchased calls start the wait. That wait
 * is a routine polling CareerManager's WaitingUpdateStatus, held in wait_ so that a new purchase
 * or Hide can stop it.
 */
#include "career/panels/UICareerRefillPanel.h"

#include <exception>

#include "career/core/CareerManager.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/StringUtils.h"
#include "engine/Time.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UICareerRefillPanel, UIDynamic::UIDynamicPanel);

namespace {

// The hooks live in a function-local static, built on first use, so code running during static
// initialisation can already reach them.
UICareerRefillPanel::Hooks& HookStore() {
  static UICareerRefillPanel::Hooks hooks;
  return hooks;
}

// The comma expression registers the reset while statics are initialised and yields true for the
// constant. The reset clears the hooks and restores the timeout; its 15 has to agree with the
// initial value in the header.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 HookStore() = {};
                                 UICareerRefillPanel::statusWaitTimeout = 15.0f;
                               }),
                               true);

// Without a localization manager the key itself is shown, so the label is not left with stale
// text.
void SetLocalized(engine::ui::Text* text, const char* key) {
  if (text == nullptr) return;
  const LocalizationManager* texts = LocalizationManager::Instance();
  text->SetText(texts != nullptr ? texts->GetLocaleString(key) : std::string(key));
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// Update calls this for its buttons in every frame, so the setter runs just when the value
// changes.
void SetInteractable(engine::ui::Button* button, bool value) {
  if (button != nullptr && button->interactable() != value) button->SetInteractable(value);
}

}  // namespace

UICareerRefillPanel::Hooks& UICareerRefillPanel::hooks() { return HookStore(); }

// The choice is made anew on each call, so a press buys what the career state allows at that
// moment. The returned reference is to a static string and stays valid. Without a career manager
// the timed product is offered.
const std::string& UICareerRefillPanel::OfferedInfiniteProduct() {
  const CareerManager* career = CareerManager::Instance();
  return career != nullptr && career->CanBuyEndlessInfiniteMatches() ? EndlessMatchesProductId : InfiniteMatchesProductId;
}

void UICareerRefillPanel::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPanel::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("refillSingleGo", refillSingleGo);
  visitor.Field("refillGo", refillGo);
  visitor.Field("infiniteMatchesGo", infiniteMatchesGo);
  visitor.Field("btRefillSingle", btRefillSingle);
  visitor.Field("btRefill", btRefill);
  visitor.Field("btInfiniteMatches", btInfiniteMatches);
  visitor.Field("tfRefillTitle", tfRefillTitle);
  visitor.Field("tfRefillTitleSingle", tfRefillTitleSingle);
  visitor.Field("tfRefillCost", tfRefillCost);
  visitor.Field("tfRefillCostSingle", tfRefillCostSingle);
  visitor.Field("refillCostCashIco", refillCostCashIco);
  visitor.Field("refillCostGoldIco", refillCostGoldIco);
  visitor.Field("tfInfiniteMatchesTitle", tfInfiniteMatchesTitle);
  visitor.Field("tfInfiniteMatchesDescr", tfInfiniteMatchesDescr);
  visitor.Field("tfInfiniteMatchesCost", tfInfiniteMatchesCost);
  visitor.Field("numOfBottles", numOfBottles);
  visitor.Field("bottlesX3", bottlesX3);
  visitor.Field("bottlesX4", bottlesX4);
}

const engine::MessageTable& UICareerRefillPanel::Messages() const {
  static const engine::MessageTable table(UIDynamic::UIDynamicPanel::Messages(), {
      engine::Message("Signal_OnRefillRelease", &UICareerRefillPanel::Signal_OnRefillRelease),
      engine::Message("Signal_OnInfiniteMatchesRelease", &UICareerRefillPanel::Signal_OnInfiniteMatchesRelease),
      engine::Message("Signal_OnCloseRelease", &UICareerRefillPanel::Signal_OnCloseRelease),
      engine::Message("OnBackButtonAction", &UICareerRefillPanel::OnBackButtonAction),
  });
  return table;
}

void UICareerRefillPanel::Show() {
  UIDynamic::UIDynamicPanel::Show();
  // Time on the panel is not time on the career page.
  GameManager::Services().AnalyticsOnUICareerPageLeave();
  waitingStatus = false;
  // The plain refill is the variant shown. The single one is hidden, yet it gets the same title,
  // cost and button state, so the two stay in step.
  if (engine::GameObject* go = refillGo.get()) go->SetActive(true);
  if (engine::GameObject* go = refillSingleGo.get()) go->SetActive(false);
  SetLocalized(tfTitle.get(), "career_match_refill_popup_title");
  SetLocalized(tfRefillTitle.get(), "career_match_refill_popup_matchs_refill");
  SetLocalized(tfRefillTitleSingle.get(), "career_match_refill_popup_matchs_refill");
  SetLocalized(tfInfiniteMatchesTitle.get(), "career_match_refill_popup_unlimited_matches");
  const CareerManager* career = CareerManager::Instance();
  // A maximum of exactly 4 lives takes bottlesX4; any other maximum, or no career manager, takes
  // bottlesX3.
  if (engine::ui::Image* bottles = numOfBottles.get())
    bottles->SetSprite(career != nullptr && career->MaxHealth == 4 ? bottlesX4 : bottlesX3);
  // The same condition as in OfferedInfiniteProduct, so the description fits the product whose
  // price is shown below.
  const bool endless = career != nullptr && career->CanBuyEndlessInfiniteMatches();
  SetLocalized(tfInfiniteMatchesDescr.get(), endless ? "career_match_refill_popup_endless_matches_descr"
                                                     : "career_match_refill_popup_unlimited_matches_descr");
  // The store's own price text carries the player's currency and its format.
  std::string price;
  if (const ZeviveDoVari* store = ZeviveDoVari::Instance(); store != nullptr && store->IsProductAvailable(OfferedInfiniteProduct()))
    price = store->GetPriceString(OfferedInfiniteProduct());
  // The price stays empty when there is no store or the product is not available, which also
  // clears the text of an earlier opening.
  SetText(tfInfiniteMatchesCost.get(), price);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // These defaults stand when there is no configuration or the price lookup throws: the panel
  // still opens, showing 0 with the icon for "coins".
  int32_t cost = 0;
  std::string currency = "coins";
  if (config != nullptr) {
    try {
      const CostData data = config->GetProductCost(CareerManager::RefillProductId);
      cost = data.cost;
      currency = data.currency;
    } catch (const std::exception& error) {
      engine::Debug::LogError(std::string("[Career] no price for the lives refill: ") + error.what());
    }
  }
  // A "cash" price shows refillCostGoldIco and any other currency refillCostCashIco, so the icon
  // names run opposite to the currency string.
  const bool hard = currency == "cash";
  if (engine::GameObject* go = refillCostGoldIco.get()) go->SetActive(hard);
  if (engine::GameObject* go = refillCostCashIco.get()) go->SetActive(!hard);
  const std::string amount = Quillon::Core::StringUtils::FormatGroupSeparator(cost);
  SetText(tfRefillCost.get(), amount);
  SetText(tfRefillCostSingle.get(), amount);
}

void UICareerRefillPanel::Hide(bool animate) {
  // The wait stops before the panel goes. Left running, it would later remove the panel a second
  // time and might play the collect sound.
  StopRoutine(wait_);
  waitingStatus = false;
  UIDynamic::UIDynamicPanel::Hide(animate);
  // The counterpart of the leave call in Show: from here time counts for the career page again.
  GameManager::Services().AnalyticsOnUICareerPageComeBack();
}

// A refill needs a missing life and no infinite period: 2 of 3 lives enables it, 3 of 3 does not.
// A running infinite period disables all three buttons. Without a career manager the refill is off
// and the infinite offer stays on.
void UICareerRefillPanel::Update() {
  const CareerManager* career = CareerManager::Instance();
  const bool infinite = career != nullptr && career->IsInfiniteMatchesActive();
  const bool missing = career != nullptr && career->Health < career->MaxHealth;
  SetInteractable(btRefill.get(), missing && !infinite);
  SetInteractable(btRefillSingle.get(), missing && !infinite);
  SetInteractable(btInfiniteMatches.get(), !infinite);
  UIDynamic::UIDynamicPanel::Update();
}

// The press requests the purchase and nothing more; waiting begins in OnRefillProductPurchased, so
// a purchase that does not go through leaves the panel usable.
void UICareerRefillPanel::Signal_OnRefillRelease() {
  if (exiting) return;
  Sound("click", false);
  if (GameManager* game = GameManager::Instance()) game->BuyProductByPurchaseId(CareerManager::RefillProductId, -1, 0);
}

void UICareerRefillPanel::Signal_OnInfiniteMatchesRelease() {
  if (exiting) return;
  Sound("click", false);
  // With no hook set, the press plays its sounds and starts no purchase.
  if (hooks().purchaseStoreProduct) hooks().purchaseStoreProduct(OfferedInfiniteProduct());
  Sound("menu_bag_light", false);
}

void UICareerRefillPanel::Signal_OnCloseRelease() { UIRoot::RemoveCareerRefillPanel(); }

// The game controller has already asked for the refill (117) or the infinite
// matches (119): the panel only waits for the status they bring.
void UICareerRefillPanel::OnRefillProductPurchased() {
  // An earlier wait is stopped first, so one routine at most polls for this panel and closes it.
  StopRoutine(wait_);
  wait_ = StartRoutine(WaitForStatus(engine::Ref<UICareerRefillPanel>(this), true));
}

void UICareerRefillPanel::OnInfiniteMatchesProductPurchased() {
  StopRoutine(wait_);
  // The false leaves out the collect sound at the end of this wait.
  wait_ = StartRoutine(WaitForStatus(engine::Ref<UICareerRefillPanel>(this), false));
}

// A static routine holding a Ref instead of a plain this: the panel can be destroyed while the
// routine is suspended, and the Ref then tests false.
engine::Routine UICareerRefillPanel::WaitForStatus(engine::Ref<UICareerRefillPanel> self, bool collectSound) {
  if (!self) co_return;
  self->waitingStatus = true;
  // Unscaled time keeps the limit in real seconds even when the game's time scale is changed. A
  // wait begun at 100 with a timeout of 15 gives up in the first frame at or after 115.
  const float deadline = engine::Time::unscaledTime() + statusWaitTimeout;
  for (;;) {
    const CareerManager* career = CareerManager::Instance();
    // WaitingUpdateStatus must already be set when the wait starts; if it is not, the first pass
    // takes the status as arrived and closes the panel. A career manager that has gone also ends
    // the wait.
    if (career == nullptr || !career->WaitingUpdateStatus) break;
    if (engine::Time::unscaledTime() >= deadline) {
      // The panel stays open with its buttons; the player may try again or close it.
      engine::Debug::LogWarning("[Career] no career status came after the purchase; the refill panel stops waiting");
      if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIWaitingPanel>(true);
      self->waitingStatus = false;
      co_return;
    }
    co_await engine::NextFrame{};
    // The panel may have gone during the frame, so self is tested again before anything touches
    // it.
    if (!self) co_return;
  }
  self->waitingStatus = false;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIWaitingPanel>(true);
  // The panel is not used after its removal, which is why waitingStatus is cleared before this
  // call.
  UIRoot::RemoveCareerRefillPanel();
  if (collectSound) Sound("menu_button_collect", false);
}
