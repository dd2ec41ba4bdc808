/*
 * Shows a level's prize, pays it once per showing and runs the popup's way out. Setup stores the
 * level and prize, and the collect signal or a forced removal pays exactly those stored values.
 * Closing starts a delayed routine that clears the animator's "entering" flag; from then on Update
 * follows the animator state until the exit can end. The flags collected, exiting and
 * notifiedReward tie these steps together, so Setup has to run before a collect can pay the right
 * level.
 */
#include "rewards/levelup/UILevelUpPopup.h"

#include <string>

#include "economy/CurrencyBarManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorHash.h"
#include "match/control/GameplayManager.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/levelup/LevelUpPrize.h"
#include "rewards/levelup/RewardPageNotice.h"
#include "ui/UIRoot.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

using engine::Vector3;

ENGINE_REGISTER_TYPE(UILevelUpPopup, UIDynamic::UIDynamicPopup);

namespace {

int32_t PopupExitStateHash() {
  // The layer name is part of the string because Update compares the hash with the state's full
  // path.
  static const int32_t hash = engine::StringToHash("Base Layer.PopupExit");
  return hash;
}

void PlaySound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void ShowObject(engine::Component* c, bool show) {
  if (c != nullptr) c->gameObject()->SetActive(show);
}

// Counts inactive children too, so an icon copy that was switched off still makes its anchor
// count.
bool HoldsChild(const engine::ui::Graphic* icon) { return icon != nullptr && icon->transform()->childCount() > 0; }

}  // namespace

void UILevelUpPopup::Setup(int32_t level) {
  UIRoot* root = UIRoot::Instance();
  // Without an active reward page nothing is touched: level, prize and texts keep their earlier
  // values, which are zero on a fresh popup.
  if (root == nullptr || !root->RewardPage || !root->RewardPage->activeInHierarchy()) return;
  level_ = level;
  // The prize is read once and kept, so the amount paid later is the amount shown, even if the
  // configuration changes in between.
  const LevelUpPrize::Award award = LevelUpPrize::Of(level);
  levelUpRewardAmount = award.amount;
  isHardCurrency = award.cash;
  if (!pageInitialized) PageInitialize();
  PlaySound("menu_panel");
  PlaySound("menu_congratulation_panel");
  if (Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get()) gameplay->OnLevelUpNotified(level);
  // Has to follow the assignment of isHardCurrency, which picks the icon, and come before
  // SetIconParent below, which needs the copy to exist.
  InstantiateCurrencyIcon();
  inputEnabled = true;
  if (state1) state1->SetActive(true);
  if (state2) state2->SetActive(false);
  // Changes the height alone; the width from the scene is kept.
  if (engine::ui::RectTransform* bg = bgRectTransform.get()) bg->SetSizeDelta({bg->sizeDelta().x, kBackgroundHeight});
  // An icon left from an earlier showing is put back on its anchor with its position and scale
  // reset.
  SetIconParent(iconBaseCash.get(), iconHardCurrency ? iconHardCurrency->transform() : nullptr);
  SetIconParent(iconBaseGold.get(), iconSoftCurrency ? iconSoftCurrency->transform() : nullptr);
  // Arms the payment again for this showing. A level that was already paid is still held back by
  // its key in the grant applier.
  collected = false;
  // A prize of 0 hides both the label and the amount, and the button below then reads "continue"
  // instead of "collect".
  ShowObject(tfRewardLabel.get(), levelUpRewardAmount > 0);
  ShowObject(tfRewardAmount.get(), levelUpRewardAmount > 0);
  SetText(tfCongrats.get(), LocalizationManager::Localized("levelup_title"));
  SetText(tfLevelUp.get(), LocalizationManager::Localized("levelup_descr"));
  SetText(tfRewardLabel.get(), LocalizationManager::Localized("levelup_reward"));
  SetText(tfShareFacebook.get(), LocalizationManager::Localized("menu_collect_share"));
  SetText(tfLevel.get(), std::to_string(level));
  SetText(tfRewardAmount.get(), std::to_string(levelUpRewardAmount));
  if (engine::ui::Button* button = collectBtn.get()) {
    if (engine::Transform* caption = button->transform()->Find("tfValue")) {
      SetText(caption->gameObject()->GetComponent<engine::ui::Text>(),
              LocalizationManager::Localized(levelUpRewardAmount > 0 ? "menu_collect" : "menu_continue"));
    }
    // Undoes the collect signal, which hides and disables the button, so a reused popup can be
    // pressed again.
    button->gameObject()->SetActive(true);
    button->SetInteractable(true);
    if (auto* animation = button->GetComponent<engine::Animation>()) {
      if (const engine::AnimationClipPtr& clip = animation->clip()) {
        if (engine::AnimationState* state = animation->GetState(clip->name)) state->speed = kCollectButtonSpeed;
      }
      animation->Play();
    }
  }
  if (engine::ui::Button* share = shareOnTwitterBtn.get()) share->SetInteractable(true);
  PlayInternalAnimations();
  if (ServerConnection* connection = ServerConnection::Instance()) connection->GetUserInfo();
}

void UILevelUpPopup::PageInitialize() {
  pageInitialized = true;
  // Disables the graphic component, not its object: the anchor stops drawing itself while an icon
  // copy hung under it stays visible.
  for (engine::ui::Graphic* icon : {iconHardCurrency.get(), iconSoftCurrency.get(), iconCash2.get(), iconGold2.get()}) {
    if (icon != nullptr) icon->SetEnabled(false);
  }
  if (tfShareFacebook) tfShareFacebook->transform()->SetLocalScale(Vector3{1.14f, 1.14f, 1.14f});
}

void UILevelUpPopup::InstantiateCurrencyIcon() {
  const UIData* data = UIData::Get();
  // Makes the copy on first need and reuses it later. If the template or the anchor is missing the
  // reference stays null, and the next Setup tries again.
  auto make = [&](engine::Ref<engine::GameObject>& icon, engine::GameObject* from, engine::ui::Graphic* anchor) {
    if (icon) {
      icon->SetActive(true);
      return;
    }
    if (from == nullptr || anchor == nullptr) return;
    engine::GameObject* copy = engine::Instantiate(*from, anchor->gameObject());
    if (copy == nullptr) return;
    copy->SetActive(true);
    // The copy takes over the template's own offset and scale, so both are reset to sit exactly on
    // the anchor.
    copy->transform()->SetLocalPosition(Vector3::zero());
    copy->transform()->SetLocalScale(Vector3::one());
    icon = copy;
  };
  if (isHardCurrency) {
    make(iconBaseCash, data != nullptr ? data->hardCurrencyBaseIconGo.get() : nullptr, iconHardCurrency.get());
    // The other currency's copy is switched off, not destroyed. After a cash level and then a
    // coins level both copies exist and the coins one shows.
    if (iconBaseGold) iconBaseGold->SetActive(false);
  } else {
    make(iconBaseGold, data != nullptr ? data->softCurrencyBaseIconGo.get() : nullptr, iconSoftCurrency.get());
    if (iconBaseCash) iconBaseCash->SetActive(false);
  }
}

void UILevelUpPopup::SetIconParent(engine::GameObject* icon, engine::Transform* parent) {
  if (icon == nullptr) return;
  icon->transform()->SetParent(parent, false);
  icon->transform()->SetLocalPosition(Vector3::zero());
  icon->transform()->SetLocalScale(Vector3::one());
}

void UILevelUpPopup::PlayInternalAnimations() {
  engine::Animation* animation = internalAnim.get();
  if (animation == nullptr || !animation->clip()) return;
  if (engine::AnimationState* state = animation->GetState(animation->clip()->name)) {
    // Rewinds the clip and holds it at speed 0; Sample then applies that first frame at once, so
    // no pose from an earlier showing stays visible.
    state->time = 0.0f;
    state->speed = 0.0f;
  }
  animation->Sample();
  animation->Play();
}

void UILevelUpPopup::Signal_OnCollectRelease() {
  // Exiting is set as soon as the close routine starts, so a second press or back key during the
  // delay or the exit animation does nothing.
  if (!inputEnabled || exiting) return;
  PlaySound("menu_button_collect");
  if (engine::ui::Button* button = collectBtn.get()) {
    button->gameObject()->SetActive(false);
    button->SetInteractable(false);
  }
  // The effect is created at the first collect and replayed on later ones.
  if (!collectFxParticleSystem && collectFxTemplate && collectFxPlaceholder) {
    if (engine::GameObject* fx = engine::Instantiate(*collectFxTemplate->gameObject(), collectFxPlaceholder.get())) {
      fx->SetActive(true);
      fx->transform()->SetLocalPosition(Vector3::zero());
      fx->transform()->SetLocalRotation(engine::Quaternion::identity());
      collectFxParticleSystem = fx->GetComponent<engine::ParticleSystem>();
    }
  }
  if (engine::ParticleSystem* fx = collectFxParticleSystem.get()) fx->Play();
  UICoinsFeedback* coins = UICoinsFeedback::Get();
  // The burst depends on the anchor holding an icon, not on the current prize. A popup that showed
  // cash for level 5 and coins for level 6 plays both bursts, while Pay credits the 300 coins
  // alone.
  if (HoldsChild(iconHardCurrency.get())) {
    if (coins != nullptr) {
      coins->SpawnCash(3, iconHardCurrency->transform()->position(), 0.1f);
      coins->CollectedColor(iconHardCurrency.get());
    }
  }
  if (HoldsChild(iconSoftCurrency.get())) {
    if (coins != nullptr) {
      coins->SpawnCoins(5, iconSoftCurrency->transform()->position(), 0.1f);
      coins->CollectedColor(iconSoftCurrency.get());
    }
  }
  if (!collected) {
    // The credit comes before the broadcast, so whatever refreshes on "UpdateInterface" reads the
    // new balance.
    Pay();
    if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->EnableLerpingForType(isHardCurrency);
    if (UIManager* manager = UIManager::Instance()) {
      manager->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
    }
  }
  if (UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance()) {
    manager->Hide(this, true);
  } else {
    ClosePopupInternal();
  }
}

void UILevelUpPopup::Pay() {
  // Set before the payout is applied, so anything that reaches this popup while the grant is
  // handled cannot start a second payment.
  collected = true;
  LevelUpPrize::Pay(level_, {levelUpRewardAmount, isHardCurrency});
}

void UILevelUpPopup::OnForcedRemove() {
  // A popup removed before it was collected still credits its prize, without sounds, bursts or the
  // exit.
  if (!collected) Pay();
}

void UILevelUpPopup::ClosePopupInternal() { StartRoutine(CloseDelayed(kCloseDelay)); }

engine::Routine UILevelUpPopup::CloseDelayed(float delay) {
  // A second close while one is running ends here, so the delay is not restarted and the notice is
  // not armed twice.
  if (exiting) co_return;
  notifiedReward = false;
  // Set before the wait: it blocks input during the delay and lets Update begin watching the
  // animator.
  exiting = true;
  co_await engine::WaitForSeconds{delay};
  if (engine::Animator* a = anim.get()) {
    a->SetBool("entering", false);
  } else {
    EndExit();  // nothing to play: the exit is over
  }
}

void UILevelUpPopup::Update() {
  if (!exiting) return;
  engine::Animator* a = anim.get();
  // Without an animator there is no state to follow; CloseDelayed ends that exit itself.
  if (a == nullptr) return;
  const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  if (info.fullPathHash == PopupExitStateHash() && info.normalizedTime > 0.5f) {
    // Past the middle of the exit clip the reward page is told and the exit ends early. If another
    // page is active the hook returns false, nothing ends, and the resting state below finishes
    // the job.
    if (!notifiedReward && RewardPageNotice::NotifyLevelUpCompleted()) EndExit();
    return;
  }
  if (info.fullPathHash == UIDynamic::PopupRestingStateHash()) {
    if (notifiedReward) return;
    if (RewardPageNotice::ActivePageIsMainPage()) {
      const PlayerData* player = PlayerData::Instance();
      // The player's own level is preferred since it may have moved past the one shown; the
      // popup's level serves when there is no player data.
      RewardPageNotice::CheckMainPageLevel(player != nullptr ? player->userData.level() : level_);
    } else {
      // Back on the reward page after its half-way point passed unseen, the
      // page still needs the notice; on any other page the exit just ends
      // rather than staying open for ever.
      RewardPageNotice::NotifyLevelUpCompleted();
    }
    EndExit();
  }
}

void UILevelUpPopup::EndExit() {
  OnExitAnimationEnded();
  // With exiting cleared Update returns at its first line, which keeps the page from being told
  // again. The notifiedReward flag is set even when no reward page heard the notice, so it means
  // that the exit is over.
  exiting = false;
  notifiedReward = true;
}

// Ends the exit at once, without the delay, the animation or a notice to the page.
void UILevelUpPopup::ClosePopup() { EndExit(); }

void UILevelUpPopup::Fields(engine::FieldVisitor& visitor) {
  // The base class visits its fields first. Runtime state such as the icon copies, the effect and
  // the flags is left out, because Setup and the collect signal produce it.
  UIDynamic::UIDynamicPopup::Fields(visitor);
  visitor.Field("tfCongrats", tfCongrats);
  visitor.Field("tfLevelUp", tfLevelUp);
  visitor.Field("tfLevel", tfLevel);
  visitor.Field("tfRewardLabel", tfRewardLabel);
  visitor.Field("tfRewardAmount", tfRewardAmount);
  visitor.Field("tfShareFacebook", tfShareFacebook);
  visitor.Field("collectBtn", collectBtn);
  visitor.Field("shareOnTwitterBtn", shareOnTwitterBtn);
  visitor.Field("iconHardCurrency", iconHardCurrency);
  visitor.Field("iconSoftCurrency", iconSoftCurrency);
  visitor.Field("iconCash2", iconCash2);
  visitor.Field("iconGold2", iconGold2);
  visitor.Field("internalAnim", internalAnim);
  visitor.Field("collectFxPlaceholder", collectFxPlaceholder);
  visitor.Field("collectFxTemplate", collectFxTemplate);
  visitor.Field("state1", state1);
  visitor.Field("state2", state2);
  visitor.Field("bgRectTransform", bgRectTransform);
}

const engine::MessageTable& UILevelUpPopup::Messages() const {
  // Built once and chained to the base table. Callers reach these methods by string, as in
  // SendMessage("Setup", level), so renaming an entry breaks them without a compile error.
  static const engine::MessageTable table(UIDynamic::UIDynamicPopup::Messages(),
                                          {
                                              engine::Message("Setup", &UILevelUpPopup::Setup),
                                              engine::Message("Signal_OnCollectRelease", &UILevelUpPopup::Signal_OnCollectRelease),
                                              engine::Message("OnBackButtonAction", &UILevelUpPopup::OnBackButtonAction),
                                              engine::Message("OnForcedRemove", &UILevelUpPopup::OnForcedRemove),
                                          });
  return table;
}
