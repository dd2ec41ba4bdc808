/*
 * Shows a gift of coins or cash and pays it into the player's data when it is collected or when
 * the panel is removed by force. Setup has to run first: it stores the gift in static fields,
 * fills the widgets, clears the collected flag and takes a hold on updates. The button and the
 * back key then both lead to Signal_OnCollectRelease, which tells the server, plays the effect,
 * starts the delayed close and calls Pay. The collected flag lets one of these exits grant the
 * gift, and Pay ends the hold. A comeback message follows the exit animation.
 */
#include "rewards/panels/UIDailyBonusPanel.h"

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace {

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

}  // namespace

// The gift goes into static members, so a later Setup replaces it for the whole class. Pay reads
// the amount and the currency from there.
void UIDailyBonusPanel::Setup(const std::string& _title, const std::string& _descr, int32_t _amount, bool _isGold,
                              int32_t _productIdx) {
  title = _title;
  descr = _descr;
  amount = _amount;
  isHardCurrency = _isGold;
  productIdx = _productIdx;
  SetText(tfTitle.get(), title);
  SetText(tfDescr.get(), descr);
  SetText(tfRewardDescr.get(),
          std::to_string(amount) + " " + UIDynamic::LocalizedText(isHardCurrency ? "menu_cash" : "menu_coins"));
  if (engine::ui::Image* icon = iconProduct.get()) {
    engine::Transform* parent = icon->transform();
    // The icon copied by an earlier Setup goes first, so that repeated calls don't pile up icons
    // under the image.
    if (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(0)->gameObject());
    if (const UIData* data = UIData::Get()) {
      const auto& gos = isHardCurrency ? data->hardCurrencyIconGos : data->softCurrencyIconGos;
      const auto& sprites = isHardCurrency ? data->hardCurrencyIcons : data->softCurrencyIcons;
      // The index is checked against each list on its own because their lengths may differ. With
      // index 3, three objects and four sprites, no object is copied but the sprite is still set.
      if (productIdx >= 0 && productIdx < static_cast<int32_t>(gos.size()) && gos[productIdx]) {
        engine::GameObject* copy = engine::Instantiate(*gos[productIdx]);
        copy->transform()->SetParent(parent, true);
        // Set after the reparenting, so the copy sits at its parent's origin at normal size
        // whatever its source carried.
        copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
      }
      if (productIdx >= 0 && productIdx < static_cast<int32_t>(sprites.size())) icon->SetSprite(sprites[productIdx]);
    }
    icon->SetEnabled(false);
  }
  SetText(tfCollect.get(), UIDynamic::LocalizedText("menu_collect"));
  // Collecting hides the button, so a panel that is set up again has to bring it back.
  if (collectBtn && !collectBtn->gameObject()->activeSelf()) collectBtn->gameObject()->SetActive(true);
  collected = false;
  // The server credited the gift when it offered it: a balance sent before the collect holds it already.
  GameManager::HoldUpdatesUntilPaid(HeldBackPrize::FirstSessionGift, this);
}

// The flag is raised before the grant, so a second call, even one made while the grant is being
// applied, returns false and pays nothing.
bool UIDailyBonusPanel::Pay() {
  if (collected) return false;
  collected = true;
  if (const PlayerData* player = PlayerData::Instance()) {
    // One gift a server day: a second screen or a restart on the same day finds it paid.
    const platform::DateTime day = player->currentServerDateTime();
    Payout payout;
    payout.kind = "daily_bonus";
    // Month and day are not padded: month 3, day 7 ends the key in "3-7". Changing this format
    // would give the same day a second key, and the gift would no longer be recognised as paid.
    payout.key = GrantApplier::Key("daily_bonus", std::to_string(day.Year()) + "-" + std::to_string(day.Month()) + "-" +
                                                      std::to_string(day.Day()));
    payout.source = isHardCurrency ? "cash" : "coins";
    payout.lines.push_back(
        GrantLine::Delta(isHardCurrency ? GrantLine::Target::Cash : GrantLine::Target::Coins, amount));
    GrantApplier::Instance().Apply(payout);
  }
  // Ends the hold that Setup took under the same prize id. It comes after the grant, so that
  // updates stay held until the gift is in the player's data.
  GameManager::ShownPrizePaid(HeldBackPrize::FirstSessionGift);
  return true;
}

// Can run again while the panel waits to close. Pay and the routine check below keep a second
// press from paying twice or starting another close.
void UIDailyBonusPanel::Signal_OnCollectRelease() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->CollectDailyBonus();
  Sound("menu_button_collect", false);
  // The effect is created on the first collect and kept, so later collects replay the same
  // instance.
  if (!collectFxParticleSystem && collectFxTemplate && collectFxPlaceholder) {
    engine::GameObject* fx = engine::Instantiate(*collectFxTemplate->gameObject());
    fx->transform()->SetParent(collectFxPlaceholder->transform(), false);
    fx->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    collectFxParticleSystem = fx->GetComponent<engine::ParticleSystem>();
  }
  if (engine::ParticleSystem* fx = collectFxParticleSystem.get()) fx->Play();
  if (collectBtn) collectBtn->gameObject()->SetActive(false);
  if (!engine::IsRoutineRunning(closing_)) closing_ = StartRoutine(ClosePopupInternalDelayed(kCloseDelay));
  // The interface is told to refresh just for the call that paid, since that is when the balance
  // shown may have changed.
  if (Pay()) {
    if (UIManager* pages = UIManager::Instance())
      pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

// Covers a removal that skips the button. After a normal collect, Pay finds the flag set and does
// nothing.
void UIDailyBonusPanel::OnForcedRemove() { Pay(); }

engine::Routine UIDailyBonusPanel::ClosePopupInternalDelayed(float delay) {
  co_await engine::WaitForSeconds{delay};
  // The manager is looked up after the wait, not before it, because it may be gone by then.
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIDailyBonusPanel>(true);
}

void UIDailyBonusPanel::OnExitAnimationEnded() {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    if (UIFeedbackMessage* message = dynamic->Show<UIFeedbackMessage>()) {
      message->Setup(UIDynamic::LocalizedText("daily_comeback_title"), UIDynamic::LocalizedText("daily_comeback_descr"),
                     1.0f, nullptr, false, false, "menu_continue");
    }
  }
  UIDynamic::UIDynamicPanel::OnExitAnimationEnded();
}

void UIDailyBonusPanel::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPanel::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfDescr", tfDescr);
  visitor.Field("tfRewardDescr", tfRewardDescr);
  visitor.Field("collectBtn", collectBtn);
  visitor.Field("tfCollect", tfCollect);
  visitor.Field("iconProduct", iconProduct);
  visitor.Field("collectFxPlaceholder", collectFxPlaceholder);
  visitor.Field("collectFxTemplate", collectFxTemplate);
}

// The back action shares the collect handler, so leaving with the back key still pays the gift.
const engine::MessageTable& UIDailyBonusPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnCollectRelease", &UIDailyBonusPanel::Signal_OnCollectRelease),
       engine::Message("OnBackButtonAction", &UIDailyBonusPanel::Signal_OnCollectRelease),
       engine::Message("OnForcedRemove", &UIDailyBonusPanel::OnForcedRemove)});
  return table;
}

ENGINE_REGISTER_TYPE(UIDailyBonusPanel, UIDynamic::UIDynamicPanel);
