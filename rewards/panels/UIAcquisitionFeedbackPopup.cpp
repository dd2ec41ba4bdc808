/*
 * Shows one acquired prize, pays currency into the wallet and passes bags on to be opened. Setup
 * stores the prize, OnShow draws it and starts the entry animation, and Update notices when that
 * animation is over. The continue signal then pays, plays the effects and starts a delayed close,
 * after which Update waits for the exit animation and calls EndExit. The entering and exiting
 * flags keep taps out of both animations. Payment goes through PayOnce whether the player collects
 * or the popup is removed by force.
 */
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"

#include <algorithm>
#include <cctype>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/GrantApplier.h"
#include "presentation/audio/GameAudioManager.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/AcquiredBagOpening.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UIAcquisitionFeedbackPopup, UIScenePanel);

namespace {

// 1234567 reads "1,234,567".
std::string Grouped(int32_t value) {
  // The value is widened to 64 bits before the sign is dropped, since the lowest int32_t has no
  // positive counterpart.
  std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
  // Commas go in from the right so earlier positions stay valid: 1234567 gets one at 4, then one
  // at 1. Stopping at 0 keeps 123 from becoming ",123".
  for (int32_t at = static_cast<int32_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

void Paint(engine::ui::Graphic* graphic, const engine::Color& color) {
  if (graphic != nullptr) graphic->SetColor(color);
}

void SetShown(engine::GameObject* go, bool on) {
  if (go != nullptr) go->SetActive(on);
}

}  // namespace

// One set of hooks serves every popup. Any of them may be unset, so each is tested before it is
// called.
UIAcquisitionFeedbackPopup::Hooks& UIAcquisitionFeedbackPopup::hooks() {
  static Hooks h;
  return h;
}

// A name such as "icon_coins_5" yields 5, which gives a burst of 5 for cash and 7 for coins,
// before the kMaxBurst limit.
int32_t UIAcquisitionFeedbackPopup::BurstSize(const std::string& spriteName, bool cash) {
  // The third part of the name, split at "_".
  size_t first = spriteName.find('_');
  // With fewer than two underscores the part stays empty and the count falls back to 1, so cash
  // bursts 1 and coins 3.
  size_t second = first == std::string::npos ? std::string::npos : spriteName.find('_', first + 1);
  std::string part = second == std::string::npos ? std::string() : spriteName.substr(second + 1);
  part = part.substr(0, part.find('_'));
  int32_t n = 1;
  // Four digits at most keep stoi within range, and a mixed part such as "12a" also falls back to
  // 1.
  if (!part.empty() && part.size() <= 4 &&
      std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
    n = std::max(1, std::stoi(part));
  }
  return std::min(kMaxBurst, cash ? n : n + 2);
}

// Clears what an earlier prize left behind, so SetCustomExtra and values such as payAmount, onPaid
// and grantKind have to be set after this call. updateWallet keeps its value, which can't pay for
// an item because PayOnce also requires a currency prize.
void UIAcquisitionFeedbackPopup::Setup(const std::string& _title, const std::string& _descr, int32_t _productIdx,
                                       bool _isBag) {
  title = _title;
  descr = _descr;
  productIdx = _productIdx;
  isBag = _isBag;
  currentBagCategory.reset();
  isSoftOrHardCurrency = false;
  isGold = false;
  amount = 0;
  customAmountDesc.clear();
  itemSprite.reset();
  payAmount.reset();
  onPaid = nullptr;
  grantKind = "acquisition";
}

void UIAcquisitionFeedbackPopup::Setup(const std::string& _title, const std::string& _descr, int32_t _amount,
                                       bool _isGold, int32_t _productIdx, bool _updateWallet, bool _forLuckyShot) {
  // The item form runs first because it resets the currency fields; called last, it would wipe the
  // amount just stored.
  Setup(_title, _descr, _productIdx, false);
  isSoftOrHardCurrency = true;
  amount = _amount;
  isGold = _isGold;
  updateWallet = _updateWallet;
  forLuckyShot = _forLuckyShot;
}

// Only a prize that is neither currency nor a bag shows these; OnShow picks its own line and icon
// for the other two.
void UIAcquisitionFeedbackPopup::SetCustomExtra(const std::string& amountDesc, std::shared_ptr<engine::Sprite> sp) {
  customAmountDesc = amountDesc;
  itemSprite = std::move(sp);
}

void UIAcquisitionFeedbackPopup::OnShow() {
  UIScenePanel::OnShow();
  if (titleText) titleText->SetText(title);
  if (descrText) descrText->SetText(descr);
  // The button's own picture stands for an unset sprite, so a custom one never sticks.
  if (!btContinueSprite && btContinue) btContinueSprite = btContinue->sprite();
  // The default colours are painted again at every showing, so SetCustomColors takes effect only
  // when called after OnShow.
  Paint(bgTop.get(), innerBgColor);
  Paint(bgInner.get(), innerBgColor);
  Paint(stroke.get(), strokeBgColor);
  Paint(amountText.get(), amountTextColor);
  if (btContinue) btContinue->SetSprite(btContinueSprite);
  Paint(bgSquaredImage.get(), isSoftOrHardCurrency ? squaredBgColor : itemSquaredBgColor);
  // The icon object a lucky-shot prize left under the icon goes before anything else shows.
  if (engine::ui::Image* image = iconProduct.get(); image != nullptr && image->transform()->childCount() > 0)
    engine::DestroyImmediate(image->transform()->GetChild(0)->gameObject());
  SetShown(itemParticles.get(), !isSoftOrHardCurrency);
  SetShown(raysRoot.get(), isSoftOrHardCurrency);
  std::string amountLine;
  std::shared_ptr<engine::Sprite> icon;
  bool iconImageOn = true;
  const UIData* data = UIData::Get();
  if (isSoftOrHardCurrency) {
    amountLine = Grouped(amount) + " " + UIDynamic::LocalizedText(isGold ? "menu_cash" : "menu_coins");
    // Without an icon object to copy, a lucky-shot prize shows the icon of its amount.
    if (forLuckyShot && PlaceIconObject(data)) {
      // The copied object stands in for the picture, so the image itself is switched off below and
      // gets no new sprite.
      iconImageOn = false;
    } else if (data != nullptr) {
      icon = isGold ? data->GetHardCurrencyIconByQuantity(amount) : data->GetSoftCurrencyIconByQuantity(amount);
    }
  } else if (isBag) {
    // The category is kept because the bag steps after closing read it, and they do nothing while
    // it is empty.
    currentBagCategory = ParseBag();
    amountLine = "x1";
    if (data != nullptr) icon = data->GetBagSprite(*currentBagCategory);
  } else {
    amountLine = customAmountDesc;
    icon = itemSprite;
  }
  if (amountText) amountText->SetText(amountLine);
  if (engine::ui::Image* image = iconProduct.get()) {
    if (iconImageOn) image->SetSprite(icon);
    image->SetEnabled(iconImageOn);
    image->SetColor(engine::Color::white());
    // The icon takes its sprite's own measures, so a 128 by 96 picture gets a size delta of 128 by
    // 96 instead of the previous prize's.
    if (image->sprite()) {
      if (auto* rect = image->GetComponent<engine::ui::RectTransform>())
        rect->SetSizeDelta({image->sprite()->rect().width, image->sprite()->rect().height});
    }
  }
  if (tfContinue) tfContinue->SetText(UIDynamic::LocalizedText("menu_collect"));
  if (continueBtn) continueBtn->SetActive(true);
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    audio->PlaySound("menu_congratulation_panel", false);
    audio->PlaySound("menu_panel", false);
  }
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  // A close still waiting from an earlier showing would otherwise finish during this one, lowering
  // the animator's flag and setting closeDelayDone_.
  if (closeRoutine_.valid()) StopRoutine(closeRoutine_);
  closeRoutine_ = {};
  exiting = false;
  closeDelayDone_ = false;
  // Without an animator there is no entry to wait for, and the continue button works at once.
  entering = anim != nullptr;
  if (hooks().shownOrClosed) hooks().shownOrClosed(true);
}

// Returns false when there is nothing to copy, which makes OnShow fall back to the sprite for the
// amount.
bool UIAcquisitionFeedbackPopup::PlaceIconObject(const UIData* data) {
  engine::ui::Image* image = iconProduct.get();
  if (image == nullptr || data == nullptr) return false;
  const auto& list = isGold ? data->hardCurrencyIconGos : data->softCurrencyIconGos;
  // A lucky-shot prize's size index counts back from the list's last entry.
  const int32_t b = std::max(productIdx - (isGold ? 1 : 2), 0);
  // In a list of 6, size index 3 gives entry 4 for coins (6 - 1 - 1) and entry 3 for cash (6 - 1 -
  // 2). An index too large for the list, or an empty list, ends below 0 and is refused.
  const int32_t at = static_cast<int32_t>(list.size()) - 1 - b;
  if (at < 0 || !list[static_cast<size_t>(at)]) return false;
  engine::GameObject* copy = engine::Instantiate(*list[static_cast<size_t>(at)]);
  copy->transform()->SetParent(image->transform(), true);
  // Position and scale are relative to the parent, so they are set after attaching; they replace
  // what the attach worked out to keep the world placement.
  copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  copy->SetActive(true);
  return true;
}

void UIAcquisitionFeedbackPopup::SetCustomColors(const engine::Color& bgColor, const engine::Color& innerColor,
                                                 const engine::Color& strokeColor, const engine::Color& amountColor,
                                                 std::shared_ptr<engine::Sprite> btSprite) {
  Paint(bgSquaredImage.get(), bgColor);
  Paint(bgTop.get(), innerColor);
  Paint(bgInner.get(), innerColor);
  Paint(stroke.get(), strokeColor);
  Paint(amountText.get(), amountColor);
  // A null sprite leaves the button with the picture OnShow gave it.
  if (btContinue && btSprite) btContinue->SetSprite(std::move(btSprite));
}

// An unset hook or an unknown product counts as common, so callers always get a category.
BagData::BagCategory UIAcquisitionFeedbackPopup::ParseBag() const {
  const auto& category = UIData::hooks().bagCategory;
  return (category ? category(productIdx) : std::nullopt).value_or(BagData::BagCategory::common);
}

void UIAcquisitionFeedbackPopup::Update() {
  if (exiting) {
    // The animator is told to leave only when the delay ends, so its state says nothing about the
    // exit before then.
    if (!closeDelayDone_) return;
    engine::Animator* a = anim.get();
    if (!UIDynamic::PopupExitEnded(a)) return;
    EndExit();
    return;
  }
  if (!entering) return;
  engine::Animator* a = anim.get();
  static const int32_t enterHash = engine::StringToHash("Base Layer.PopupEnter");
  // If the animator has gone, entering is ended here; otherwise the continue button would stay
  // blocked for good.
  if (a == nullptr) {
    entering = false;
  } else if (const auto state = a->GetCurrentAnimatorStateInfo(0);
             state.fullPathHash == enterHash && state.normalizedTime > 0.99f) {
    entering = false;
  }
}

void UIAcquisitionFeedbackPopup::EndExit() {
  exiting = false;
  // The callback is moved out and the member cleared before the call, so one that it stores for a
  // later showing isn't wiped afterwards.
  std::function<void()> callback = std::move(extracallback);
  extracallback = nullptr;
  if (callback) callback();
  UIRoot::RemoveAcquisitionFeedback();
  if (const auto& closed = UIRoot::feedbackHooks().acquisitionClosed) closed();
  // The opening order has to be in place before ShowOpenBagPage brings up the page that uses it.
  SetOpenBagPageMode();
  if (hooks().luckyShotChallengeOnGoing && hooks().luckyShotChallengeOnGoing()) {
    // Prizes other than bags have no category yet, so one is worked out here before it is
    // dereferenced; isBag tells the hook whether it matters. The lucky-shot flow takes over from
    // here, and no bag page is opened.
    currentBagCategory = ParseBag();
    if (hooks().luckyShotPrizesCollected) hooks().luckyShotPrizesCollected(isBag, *currentBagCategory);
    return;
  }
  ShowOpenBagPage();
}

// A category without a place in a forced order leaves the opening mode as it was.
void UIAcquisitionFeedbackPopup::SetOpenBagPageMode() {
  if (!isBag || !currentBagCategory || !acquired_bags::OpensInOrder(*currentBagCategory)) return;
  acquired_bags::SetOpeningOrder({*currentBagCategory});
}

void UIAcquisitionFeedbackPopup::ShowOpenBagPage() {
  if (!isBag || !currentBagCategory) return;
  const std::string page = UIManager::ActivePageName();
  // The flag is raised before the page change, while the active page name still tells where the
  // player came from.
  if (page == "WCLProgressPage" || page == "SpecialEventProgressPage") UIOpenBagPage::FromCupRewardPage = true;
  acquired_bags::ShowOpenBagPage();
}

engine::Routine UIAcquisitionFeedbackPopup::ClosePopupInternalDelayed(float delay) {
  // Raised before the wait so that further taps are refused during it; Update holds back until
  // closeDelayDone_ follows.
  exiting = true;
  co_await engine::WaitForSeconds{delay};
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
  closeDelayDone_ = true;
  if (hooks().shownOrClosed) hooks().shownOrClosed(false);
}

// Closes without the wait: closeDelayDone_ is set at once, so Update has only the exit animation
// left to watch.
void UIAcquisitionFeedbackPopup::ClosePopupInternal() {
  if (exiting) return;
  exiting = true;
  closeDelayDone_ = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

bool UIAcquisitionFeedbackPopup::PayOnce() {
  if (!updateWallet || !isSoftOrHardCurrency) return false;
  // The flag drops before the grant and the callback run, so a second call, even one made from
  // inside them, pays nothing.
  updateWallet = false;
  // payAmount overrides what is shown: a popup reading 500 with a payAmount of 250 pays 250.
  const int32_t paid = payAmount.value_or(amount);
  Payout payout;
  payout.kind = grantKind;
  payout.source = isGold ? "cash" : "coins";
  payout.lines.push_back(GrantLine::Delta(isGold ? GrantLine::Target::Cash : GrantLine::Target::Coins, paid));
  GrantApplier::Instance().Apply(payout);
  std::function<void()> paidCallback = std::move(onPaid);
  onPaid = nullptr;
  if (paidCallback) paidCallback();
  return true;
}

// A popup taken away before the player collects still pays; after collecting, this does nothing.
void UIAcquisitionFeedbackPopup::OnForcedRemove() { PayOnce(); }

void UIAcquisitionFeedbackPopup::Signal_OnContinueRelease() {
  if (exiting || entering) return;
  if (!UIRoot::IsInputValid()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_button_collect", false);
  // Free coins are recognised by their title alone, so Setup must have been given this same key's
  // text in the language now in use.
  const bool freeCoins = !forLuckyShot && title == UIDynamic::LocalizedText("freecoins_reward_title");
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance(); analytics != nullptr && freeCoins)
    analytics->OnUIFreeCoinsCollectClick(amount);
  const float delay = freeCoins ? kFreeCoinsCloseDelay : kCloseDelay;
  PlayCollectFx();
  if (continueBtn) continueBtn->SetActive(false);
  // The handle is kept so that OnShow can stop this close if the popup is shown again first.
  closeRoutine_ = StartRoutine(ClosePopupInternalDelayed(delay));
  if (isSoftOrHardCurrency) {
    // A lucky-shot icon object under the icon is what the player sees, so it fades and names the burst.
    engine::ui::Image* shown = iconProduct.get();
    if (shown != nullptr && shown->transform()->childCount() > 0) {
      if (auto* child = shown->transform()->GetChild(0)->GetComponent<engine::ui::Image>()) shown = child;
    }
    const engine::Sprite* icon = shown != nullptr ? shown->sprite().get() : nullptr;
    const std::string kind = isGold ? "cash" : "coins";
    UICoinsFeedback* feedback = UICoinsFeedback::Instance();
    if (feedback != nullptr && shown != nullptr) feedback->CollectedColor(shown);
    // A burst flies only when the icon's name contains the currency's word; with any other icon
    // the prize is still paid below, just without flying pieces.
    if (icon != nullptr && icon->name().find(kind) != std::string::npos) {
      const engine::Vector3 from = iconProduct->transform()->position();
      if (feedback != nullptr) {
        if (isGold) {
          feedback->SpawnCash(BurstSize(icon->name(), true), from, 0.1f);
        } else {
          feedback->SpawnCoins(BurstSize(icon->name(), false), from, 0.1f);
        }
      }
    }
  }
  // Paying comes before the broadcast, so the interface that refreshes on it can read the new
  // balance.
  PayOnce();
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void UIAcquisitionFeedbackPopup::PlayCollectFx() {
  // The effect is built on the first collect and replayed on later ones; lacking a template or
  // placeholder, collecting goes on without it.
  if (!collectFxParticleSystem && collectFxTemplate && collectFxPlaceholder) {
    engine::GameObject* fx = engine::Instantiate(*collectFxTemplate->gameObject(), collectFxPlaceholder.get());
    if (fx != nullptr) {
      fx->SetActive(true);
      fx->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
      fx->transform()->SetLocalRotation(engine::Quaternion::identity());
      collectFxParticleSystem = fx->GetComponent<engine::ParticleSystem>();
    }
  }
  if (engine::ParticleSystem* fx = collectFxParticleSystem.get()) fx->Play();
}

void UIAcquisitionFeedbackPopup::Fields(engine::FieldVisitor& visitor) {
  UIScenePanel::Fields(visitor);
  visitor.Field("titleText", titleText);
  visitor.Field("descrText", descrText);
  visitor.Field("amountText", amountText);
  visitor.Field("iconProduct", iconProduct);
  visitor.Field("continueBtn", continueBtn);
  visitor.Field("tfContinue", tfContinue);
  visitor.Field("collectFxPlaceholder", collectFxPlaceholder);
  visitor.Field("collectFxTemplate", collectFxTemplate);
  visitor.Field("anim", anim);
  visitor.Field("bgSquaredImage", bgSquaredImage);
  visitor.Field("bgTop", bgTop);
  visitor.Field("bgInner", bgInner);
  visitor.Field("stroke", stroke);
  visitor.Field("btContinue", btContinue);
  visitor.Field("squaredBgColor", squaredBgColor);
  visitor.Field("itemSquaredBgColor", itemSquaredBgColor);
  visitor.Field("innerBgColor", innerBgColor);
  visitor.Field("strokeBgColor", strokeBgColor);
  visitor.Field("amountTextColor", amountTextColor);
  // A sprite set in the scene takes precedence; OnShow copies the button's own picture only when
  // this is empty.
  visitor.Field("btContinueSprite", btContinueSprite);
  visitor.Field("raysRoot", raysRoot);
  visitor.Field("itemParticles", itemParticles);
}

// Signals reach the popup by these names, so renaming a method here means keeping its string or
// changing the senders too. The table is built once and extends the base panel's.
const engine::MessageTable& UIAcquisitionFeedbackPopup::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {
          engine::Message("Signal_OnContinueRelease", &UIAcquisitionFeedbackPopup::Signal_OnContinueRelease),
          engine::Message("OnBackButtonAction", &UIAcquisitionFeedbackPopup::OnBackButtonAction),
          engine::Message("OnForcedRemove", &UIAcquisitionFeedbackPopup::OnForcedRemove),
      });
  return table;
}
