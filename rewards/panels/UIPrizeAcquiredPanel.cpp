/*
 * Shows a won prize, pays it into the wallet if it is a currency, and can lead on to the bag page
 * if it is a bag. Setup stores the prize and arms the payment, Show draws it, and the payment
 * waits for the collect press or a forced removal, which share PayOnce. A press sets closing_,
 * hides the buttons and starts a delayed Hide. The stored callback runs only when the exit
 * animation has ended. Setup has to come before Show, which draws from the stored fields.
 */
#include "rewards/panels/UIPrizeAcquiredPanel.h"

#include "config/records/BagData.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopPopup.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace {

// Leaves an object alone that is already in the wanted state, so it is not activated or
// deactivated again for nothing.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void BroadcastUpdateInterface() {
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
}

// The default covers the common bag, but currencies would land there too, so callers ask only
// after ruling out a currency.
BagData::BagCategory CategoryOf(UIPrizeAcquiredPanel::PrizeEnum prize) {
  switch (prize) {
    case UIPrizeAcquiredPanel::PrizeEnum::Bag_Premium: return BagData::BagCategory::premium;
    case UIPrizeAcquiredPanel::PrizeEnum::Bag_Vip: return BagData::BagCategory::vip;
    default: return BagData::BagCategory::common;
  }
}

}  // namespace

UIPrizeAcquiredPanel::Hooks& UIPrizeAcquiredPanel::hooks() {
  static Hooks h;
  return h;
}

// The match is exact, and an id that is not listed counts as coins: with an amount of 50 it would
// be shown and paid as 50 coins.
UIPrizeAcquiredPanel::PrizeEnum UIPrizeAcquiredPanel::PrizeEnumFromString(const std::string& id) {
  if (id == "gold") return PrizeEnum::Bucks;
  if (id == "bag_common") return PrizeEnum::Bag_Common;
  if (id == "bag_premium") return PrizeEnum::Bag_Premium;
  if (id == "bag_vip") return PrizeEnum::Bag_Vip;
  return PrizeEnum::Coins;
}

void UIPrizeAcquiredPanel::Setup(const std::string& _title, const std::string& _descr, const std::string& _prizeId,
                                 int32_t _amount, bool _isCareerReward) {
  title = _title;
  descr = _descr;
  prizeId = _prizeId;
  amount = _amount;
  isCareerReward = _isCareerReward;
  prizeEnum = PrizeEnumFromString(_prizeId);
  // Arms PayOnce for this prize. The key is emptied along with it so that one from an earlier
  // prize cannot be reused; a caller with a key of its own must therefore set it after Setup.
  updateWallet = true;
  grantKey.clear();
}

// Returns true only on the call that makes the payout, which the collect press uses to decide
// whether coins fly. Bags and repeated calls leave at the first line.
bool UIPrizeAcquiredPanel::PayOnce() {
  if (!updateWallet || !IsCurrency()) return false;
  // Turned on before the wallet changes, so the bar is free to follow the new balance.
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->SetUpdateInterfaceEnabled(true);
  const bool cash = prizeEnum == PrizeEnum::Bucks;
  Payout payout;
  payout.kind = isCareerReward ? "career_stage" : "prize";
  payout.key = grantKey;
  payout.source = prizeId;
  // A prize of 50 "gold" becomes one line that adds 50 to Cash; other currency prizes add to
  // Coins.
  payout.lines.push_back(GrantLine::Delta(cash ? GrantLine::Target::Cash : GrantLine::Target::Coins, amount));
  // Owed until collected, repeat or not: a prize paid before is owed no more.
  if (PlayerData* player = PlayerData::Instance(); player != nullptr && isCareerReward)
    player->OnCareerClientRewardCollected(cash, amount);
  GrantApplier::Instance().Apply(payout);
  // Cleared only now, because the payout's kind and the owed career reward above both depend on
  // it. Clearing updateWallet is what makes the next call return false.
  isCareerReward = false;
  updateWallet = false;
  GameManager::CheckUserInfoUpdateDataDelayed();
  return true;
}

// Pays a prize that was still waiting for its press, without sound or effects. If it has been
// collected already, PayOnce does nothing and only the interface is refreshed.
void UIPrizeAcquiredPanel::OnForcedRemove() {
  PayOnce();
  BroadcastUpdateInterface();
}

void UIPrizeAcquiredPanel::Show() {
  UIDynamic::UIDynamicPanel::Show();
  // A panel shown again must take presses again, since its last closing left this set.
  closing_ = false;
  SetText(tfPurchaseCompleted.get(), title);
  SetText(tfAward.get(), descr);
  engine::ui::Image* icon = iconProduct.get();
  // The icon's first child is where an earlier currency prize left its copy. It is destroyed at
  // once, so the old and the new picture are never under the icon together.
  if (icon != nullptr && icon->transform()->childCount() > 0)
    engine::DestroyImmediate(icon->transform()->GetChild(0)->gameObject());

  const UIData* data = UIData::Get();
  const bool currency = IsCurrency();
  if (currency) {
    const bool cash = prizeEnum == PrizeEnum::Bucks;
    SetShown(itemParticles.get(), false);
    SetShown(raysRoot.get(), true);
    if (bgSquaredImage) bgSquaredImage->SetColor(squaredBgColor);
    SetText(tfPurchase.get(), Quillon::Core::StringUtils::FormatGroupSeparator(amount) + " " +
                                  UIDynamic::LocalizedText(cash ? "menu_cash" : "menu_coins"));
    if (icon != nullptr) {
      // Only the image component is turned off, not its object, so the copy placed under it below
      // stays visible.
      icon->SetEnabled(false);
      const auto* gos = data != nullptr ? (cash ? &data->hardCurrencyIconGos : &data->softCurrencyIconGos) : nullptr;
      // Index 3 needs a list of at least four entries and a set reference. Failing that, the icon
      // stays blank and the text alone tells the prize.
      if (gos != nullptr && gos->size() > 3 && (*gos)[3]) {
        engine::GameObject* copy = engine::Instantiate(*(*gos)[3]);
        // Passing true keeps the copy's place and size in the world, so both are reset next to
        // make it sit centred on the icon at the icon's scale.
        copy->transform()->SetParent(icon->transform(), true);
        copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
      }
    }
  } else {
    if (icon != nullptr && data != nullptr) icon->SetSprite(data->GetBagSprite(CategoryOf(prizeEnum)));
    SetText(tfPurchase.get(), "X " + Quillon::Core::StringUtils::FormatGroupSeparator(amount));
    SetShown(itemParticles.get(), true);
    SetShown(raysRoot.get(), false);
    if (bgSquaredImage) bgSquaredImage->SetColor(itemSquaredBgColor);
    // An earlier currency prize may have turned the image off, so a bag has to turn it on again.
    if (icon != nullptr) icon->SetEnabled(true);
  }
  // Takes the sprite's own size, so bag pictures of different shapes are not stretched: one of 200
  // by 260 sets a size delta of 200 by 260.
  if (icon != nullptr && icon->sprite()) {
    if (auto* rect = icon->GetComponent<engine::ui::RectTransform>())
      rect->SetSizeDelta({icon->sprite()->rect().width, icon->sprite()->rect().height});
  }
  SetText(tfOpenNowLabel.get(), UIDynamic::LocalizedText("timed_bag_opennow"));
  SetText(tfContinue.get(), UIDynamic::LocalizedText("menu_collect"));
  SetText(tfSmallContinueButtonLabel.get(), UIDynamic::LocalizedText("menu_collect"));
  // A currency has the one large collect button; a bag has the small one beside the button that
  // opens it now.
  if (btContinue) SetShown(btContinue->gameObject(), currency);
  if (btContinueSmall) SetShown(btContinueSmall->gameObject(), !currency);
  if (btOpenNow) SetShown(btOpenNow->gameObject(), !currency);
  Sound("menu_congratulation_panel", false);
}

void UIPrizeAcquiredPanel::HideButtons() {
  for (engine::ui::Button* button : {btContinue.get(), btContinueSmall.get(), btOpenNow.get()}) {
    if (button != nullptr) SetShown(button->gameObject(), false);
  }
}

void UIPrizeAcquiredPanel::PlayCollectFx() {
  // The effect is created on the first collect and kept, so later ones only replay it. If the
  // template or the placeholder is unset, nothing plays and the collecting goes on.
  if (!collectFxParticleSystem && collectFxTemplate && collectFxPlaceholder) {
    engine::GameObject* fx = engine::Instantiate(*collectFxTemplate->gameObject());
    fx->transform()->SetParent(collectFxPlaceholder->transform(), false);
    fx->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    collectFxParticleSystem = fx->GetComponent<engine::ParticleSystem>();
  }
  if (engine::ParticleSystem* fx = collectFxParticleSystem.get()) fx->Play();
}

void UIPrizeAcquiredPanel::Signal_OnContinueRelease() {
  // The wait before the exit counts as leaving: a second press pays nothing and flies nothing.
  if (exiting || closing_) return;
  closing_ = true;
  Sound("menu_button_collect", false);
  PlayCollectFx();
  HideButtons();
  // Started whether or not anything is paid, so a bag closes the same way. The 1.4 seconds leave
  // the collect effect and the flying coins time to be seen before the panel goes.
  StartRoutine(ClosePopupInternalDelayed(1.4f));
  if (PayOnce()) {
    // The coins start at the icon, or at the panel's own position when no icon is set.
    const engine::Vector3 from = iconProduct ? iconProduct->transform()->position() : gameObject()->transform()->position();
    if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) {
      if (prizeEnum == PrizeEnum::Bucks) {
        feedback->SpawnCash(6, from, 0.1f);
      } else {
        feedback->SpawnCoins(6, from, 0.1f);
      }
      if (iconProduct) feedback->CollectedColor(iconProduct.get());
    }
  }
  BroadcastUpdateInterface();
}

// Show offers this button only for bags, so it makes no payment. It shares closing_ with the
// collect press, so whichever comes first shuts out the other.
void UIPrizeAcquiredPanel::Signal_OnOpenNowRelease() {
  if (exiting || closing_) return;
  closing_ = true;
  Sound("menu_button_collect", false);
  HideButtons();
  StartRoutine(ClosePopupInternalDelayed(0.1f));
  // The category and the page's mode are static and are set before GoToPage, so they are in place
  // by the time the page opens.
  if (!IsCurrency()) UIShopPopup::SelectedBagCategory = static_cast<int32_t>(CategoryOf(prizeEnum));
  UIOpenBagPage::isInCareer = true;
  UIOpenBagPage::SetOpenSingleBagMode();
  UIManager::GoToPage("OpenBagPage");
}

engine::Routine UIPrizeAcquiredPanel::ClosePopupInternalDelayed(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Looked up after the wait, not before, because the manager may have gone in the meantime.
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIPrizeAcquiredPanel>(true);
}

void UIPrizeAcquiredPanel::Hide(bool animate) {
  // This hook runs as the exit begins, whereas extracallback waits for the end of the animation.
  if (hooks().closed) hooks().closed();
  UIDynamic::UIDynamicPanel::Hide(animate);
}

void UIPrizeAcquiredPanel::OnExitAnimationEnded() {
  // Moved out and emptied before the call, so it runs once and a callback that stores a new one
  // for the next prize does not have it wiped. The explicit null is needed because a moved-from
  // std::function has no defined content.
  std::function<void()> callback = std::move(extracallback);
  extracallback = nullptr;
  if (callback) callback();
  UIDynamic::UIDynamicPanel::OnExitAnimationEnded();
}

void UIPrizeAcquiredPanel::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPanel::Fields(visitor);
  visitor.Field("tfPurchaseCompleted", tfPurchaseCompleted);
  visitor.Field("tfAward", tfAward);
  visitor.Field("tfPurchase", tfPurchase);
  visitor.Field("btContinue", btContinue);
  visitor.Field("btContinueSmall", btContinueSmall);
  visitor.Field("btOpenNow", btOpenNow);
  visitor.Field("tfContinue", tfContinue);
  visitor.Field("tfSmallContinueButtonLabel", tfSmallContinueButtonLabel);
  visitor.Field("tfOpenNowLabel", tfOpenNowLabel);
  visitor.Field("bgSquaredImage", bgSquaredImage);
  visitor.Field("iconProduct", iconProduct);
  visitor.Field("raysRoot", raysRoot);
  visitor.Field("itemParticles", itemParticles);
  visitor.Field("squaredBgColor", squaredBgColor);
  visitor.Field("itemSquaredBgColor", itemSquaredBgColor);
  visitor.Field("collectFxPlaceholder", collectFxPlaceholder);
  visitor.Field("collectFxTemplate", collectFxTemplate);
}

// The back button shares the collect handler, so leaving that way pays a currency prize too and
// obeys the same guard against a second press.
const engine::MessageTable& UIPrizeAcquiredPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UIPrizeAcquiredPanel::Signal_OnContinueRelease),
       engine::Message("Signal_OnOpenNowRelease", &UIPrizeAcquiredPanel::Signal_OnOpenNowRelease),
       engine::Message("OnBackButtonAction", &UIPrizeAcquiredPanel::Signal_OnContinueRelease),
       engine::Message("OnForcedRemove", &UIPrizeAcquiredPanel::ForcedRemoveMessage)});
  return table;
}

ENGINE_REGISTER_TYPE(UIPrizeAcquiredPanel, UIDynamic::UIDynamicPanel);
