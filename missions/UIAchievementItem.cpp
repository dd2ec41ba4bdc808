/*
 * Draws one achievement as a row of a list and plays out the claiming of its reward. Setup binds
 * the row to an achievement and subscribes to its two collection events, and Refresh then redraws
 * everything from that object's current values. Pressing the collect button only starts the claim.
 * The confirmation event starts a timed sequence that Update advances, lighting an icon, redrawing
 * the row with the cup's animation and finally removing the effect, while a failure event just
 * redraws. The event callbacks hold a raw pointer to the row, so Empty has to run before the row
 * goes away or takes another achievement.
 */
#include "missions/UIAchievementItem.h"

#include <algorithm>

#include "core/TimeSource.h"
#include "core/scene/UIBar.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "missions/Achievement.h"
#include "missions/AchievementsManager.h"
#include "missions/UIDailyMissionPopup.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/UIIconGroup.h"

ENGINE_REGISTER_TYPE(UIAchievementItem, engine::MonoBehaviour);

namespace {

// Null references are skipped here and in the helpers below, so a row with only some of its parts
// wired can still be refreshed.
void SetLabel(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void Activate(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

void Fade(engine::ui::Graphic* graphic, float alpha) {
  if (graphic == nullptr) return;
  engine::Color c = graphic->color();
  c.a = alpha;
  graphic->SetColor(c);
}

// The interface's frame step: the row's animations pause with the interface.
float InterfaceDeltaTime() {
  const UIManager* ui = UIManager::Instance();
  const TimeSource* source = ui != nullptr ? ui->UITimeSource() : nullptr;
  // Without a UIManager or its time source the step is the engine's unscaled one, so the collect
  // sequence still advances.
  return source != nullptr ? source->DeltaTime() : engine::Time::unscaledDeltaTime();
}

}  // namespace

void UIAchievementItem::IconColorSet::Fields(engine::FieldVisitor& v) {
  v.Field("icon", icon);
  v.Field("color", color);
  v.Field("effect", effect);
}

// Returns -1 for an empty list, which Refresh takes as "leave the cup alone". With progress the
// index is one past the last collected level, held to the last set: with 4 sets, -1 gives 0, 1
// gives 2 and 5 gives 3.
int32_t UIAchievementItem::CupSetIndex(bool withProgress, int32_t collectedIndex, int32_t setCount) {
  if (setCount <= 0) return -1;
  if (withProgress) return std::clamp(collectedIndex + 1, 0, setCount - 1);
  if (collectedIndex < 0) return 0;
  // Without progress there are just two looks, before and after collecting. The second is set 1
  // when it exists, so 4 sets or 2 sets give 1, and a lone set gives 0.
  return setCount > 2 ? 1 : setCount - 1;
}

// Only the scene-wired references are visited. The bound achievement, event tokens, effect clone
// and collect timer are runtime state and stay out.
void UIAchievementItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("TitleText", TitleText);
  v.Field("DescText", DescText);
  v.Field("DescSingleText", DescSingleText);
  v.Field("StatusText", StatusText);
  v.Field("StatusBar", StatusBar);
  v.Field("CupIcon", CupIcon);
  v.Field("CupIconParent", CupIconParent);
  v.Field("cupIconColorSets", cupIconColorSets);
  v.Field("RewardIcon", RewardIcon);
  v.Field("softCurrencyIcon", softCurrencyIcon);
  v.Field("hardCurrencyIcon", hardCurrencyIcon);
  v.Field("IconGroup", IconGroup);
  v.Field("WithProgress", WithProgress);
  v.Field("Single", Single);
  v.Field("Completed", Completed);
  v.Field("NotCompleted", NotCompleted);
  v.Field("tfRewardAmount", tfRewardAmount);
  v.Field("TfReward", TfReward);
  v.Field("TfBtnCollect", TfBtnCollect);
  v.Field("collectButton", collectButton);
  v.Field("collectLoading", collectLoading);
  v.Field("rewardGroup", rewardGroup);
  v.Field("myAnimator", myAnimator);
  v.Field("loadingImage", loadingImage);
  v.Field("btCheat", btCheat);
  v.Field("cupAnimation", cupAnimation);
}

// The table is built once and chained to the base class's own. Handlers are found by these
// strings, so a sender's text must match them exactly.
const engine::MessageTable& UIAchievementItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnCollectRelease", &UIAchievementItem::Signal_OnCollectRelease),
       engine::Message("Signal_OnCheatClicked", &UIAchievementItem::Signal_OnCheatClicked)});
  return table;
}

// Rows are reused, so the former achievement is released and any running collect sequence stopped
// before the new one is drawn. A null achievement leaves the row unbound, and Refresh then returns
// without touching the labels.
void UIAchievementItem::Setup(std::shared_ptr<RYAchievements::Achievement> achievement, bool otherUserData, bool) {
  Empty();
  achievement_ = std::move(achievement);
  bOtherUserData_ = otherUserData;
  Activate(btCheat.get(), false);
  StopCollect();
  if (achievement_) {
    // The tokens are kept because Empty needs them to cancel these callbacks, which capture this.
    collectedToken_ = achievement_->OnRewardCollected.Subscribe(
        [this](const RYAchievements::Achievement::OnRewardCollectedEventArgs& args) {
          OnRewardCollected(args.amount, args.isHardCurrency);
        });
    failedToken_ = achievement_->OnRewardCollectionFailed.Subscribe([this] { OnRewardCollectionFailed(); });
  }
  Refresh(false, false);
}

// Unsubscribing needs the achievement, so it comes before the pointer is reset. A second call
// finds a null pointer and does nothing more.
void UIAchievementItem::Empty() {
  if (achievement_) {
    achievement_->OnRewardCollected.Unsubscribe(collectedToken_);
    achievement_->OnRewardCollectionFailed.Unsubscribe(failedToken_);
  }
  collectedToken_ = failedToken_ = 0;
  achievement_.reset();
}

// Redraws from the achievement's present values and can be repeated at will. Only the ShowCup step
// of Update passes true for both flags: the first makes a new effect clone, the second plays the
// cup's clip from its start instead of posing it at its end.
void UIAchievementItem::Refresh(bool instantiateFxes, bool animationAtStart) {
  const RYAchievements::Achievement* a = achievement_.get();
  if (a == nullptr) return;
  DestroyEffect();
  const bool other = bOtherUserData_;
  const bool allCollected = a->GetIsCompletedUI(other);
  Activate(Completed.get(), allCollected);
  Activate(NotCompleted.get(), !allCollected && !other);
  SetLabel(TitleText.get(), LocalizationManager::Localized(a->TagTitle.value_or("")));
  SetLabel(TfBtnCollect.get(), LocalizationManager::Localized("menu_collect"));
  SetLabel(TfReward.get(), LocalizationManager::Localized("levelup_reward"));

  const int32_t objective = a->GetObjectiveForThisLevelUI(other);
  const std::string descKey = a->TagDesc.value_or("");
  // The objective is raised to at least 0 before the cast, since -1 would turn into 4294967295 as
  // an unsigned goal.
  const std::string description =
      ReroraMissionItem::WithGoal(LocalizationManager::Localized(descKey), static_cast<uint32_t>(std::max(objective, 0)));
  // The plain layout serves a next objective of 1 or less, an achievement without a bar, and
  // another player's row. With progress and a bar on one's own row, objective 1 gives the plain
  // layout and objective 5 the one with the status.
  const bool single = (a->GetIsWithProgress() && objective <= 1) || !a->progressBar || other;
  Activate(Single.get(), single);
  Activate(WithProgress.get(), !single);
  if (single) {
    SetLabel(DescSingleText.get(),
             a->GetIsWithProgress() && objective <= 1 ? LocalizationManager::Localized(descKey + "_single") : description);
  } else {
    SetLabel(DescText.get(), description);
  }
  const int32_t step = a->GetLocalStepUI();
  if (!single) {
    SetLabel(StatusText.get(), std::to_string(step) + "/" + std::to_string(objective));
    // The bar's maximum is kept at 1 or more, so an objective of 0 never reaches it as an empty
    // range.
    if (StatusBar.get() != nullptr) StatusBar->Init(static_cast<float>(step), static_cast<float>(std::max(objective, 1)));
  }

  // One lit icon per collected level.
  if (IconGroup.get() != nullptr)
    IconGroup->Setup(a->GetIsWithProgress() ? a->GetMaxLevel() - 1 : 0, a->GetLocalCollectedUI(other) + 1);

  const int32_t setIndex =
      CupSetIndex(a->GetIsWithProgress(), a->GetLocalCollectedUI(other), static_cast<int32_t>(cupIconColorSets.size()));
  if (setIndex >= 0) {
    const IconColorSet& set = cupIconColorSets[static_cast<size_t>(setIndex)];
    if (CupIcon.get() != nullptr) {
      if (set.icon) CupIcon->SetSprite(set.icon);
      CupIcon->SetColor(set.color);
    }
    // The clone is made inactive and kept in ps_ for Update to place and show. The DestroyEffect
    // call at the top of Refresh has already removed the previous one, which would otherwise lose
    // its only reference here.
    if (instantiateFxes && set.effect.get() != nullptr && CupIconParent.get() != nullptr) {
      engine::GameObject* effect = engine::Instantiate(*set.effect, CupIconParent->gameObject());
      effect->SetActive(false);
      ps_ = engine::Ref<engine::GameObject>(effect);
    }
  }

  // The bar is switched by itself as well as through the WithProgress group, so it hides even when
  // it isn't a child of that group.
  if (StatusBar.get() != nullptr) StatusBar->gameObject()->SetActive(!allCollected && !single);
  if (allCollected) {
    SetLabel(StatusText.get(), "");
  } else {
    SetLabel(tfRewardAmount.get(), std::to_string(a->GetThisLevelRewardAmountUI(other)));
    // Nothing done yet: the status and its bar are drawn faint.
    const float alpha = step < 1 ? 0.5f : 1.0f;
    Fade(StatusText.get(), alpha);
    if (UIBar* bar = StatusBar.get()) {
      for (engine::ui::Image* image : bar->gameObject()->GetComponentsInChildren<engine::ui::Image>(true)) {
        const std::string& name = image->gameObject()->name();
        // Images are picked by object name, so one renamed in the scene would keep its own opacity
        // while the status text fades.
        if (name == "barBg" || name == "bar") Fade(image, alpha);
      }
    }
    const bool hard = a->GetThisLevelRewardIsHardCurrencyUI(other);
    if (RewardIcon.get() != nullptr) {
      // A missing sprite leaves the present icon in place, but the width below still follows the
      // currency: 55 for hard, 30 for soft.
      if (const std::shared_ptr<engine::Sprite>& icon = hard ? hardCurrencyIcon : softCurrencyIcon) RewardIcon->SetSprite(icon);
      if (engine::ui::RectTransform* holder = RewardIcon->rectTransform()) {
        engine::Vector2 size = holder->sizeDelta();
        size.x = hard ? kHardIconWidth : kSoftIconWidth;
        holder->SetSizeDelta(size);
      }
    }
    // A row hidden at this point gets its animator state from OnEnable instead. The zero-length
    // update applies the state at once without moving time forward.
    if (gameObject()->activeInHierarchy()) {
      PlayRewardState();
      if (engine::Animator* animator = myAnimator.get()) animator->Update(0.0f);
    }
  }
  PlayCup(animationAtStart);
  const bool collectable = !other && a->GetIsCollectable(false);
  if (collectButton.get() != nullptr) {
    collectButton->gameObject()->SetActive(collectable);
    collectButton->SetInteractable(!other);
  }
  // The reward and the collect button take turns: a collectable level shows the button, an
  // unfinished one the reward, and a finished achievement hides the reward.
  Activate(rewardGroup.get(), !allCollected && !collectable);
  Activate(collectLoading.get(), false);
}

void UIAchievementItem::PlayCup(bool fromStart) {
  engine::Animation* cup = cupAnimation.get();
  if (cup == nullptr || !cup->clip()) return;
  if (fromStart) {
    cup->Stop();
    cup->Rewind();
    cup->Play();
    return;
  }
  // Play makes the state active so that Sample has something to pose, and Stop comes last to keep
  // the clip from running on from there.
  cup->Play();
  if (engine::AnimationState* state = cup->GetState(cup->clip()->name)) state->time = kCupClipEnd;
  cup->Sample();
  cup->Stop();
}

void UIAchievementItem::Signal_OnCheatClicked() {
  const RYAchievements::Achievement* a = achievement_.get();
  if (a == nullptr) return;
  // Sends the distance still to go, so step 2 of 5 adds 3. A step already past the objective adds
  // 0 rather than a negative amount.
  AchievementsManager::Instance().AchievementUpdate(a->ID, std::max(0, a->GetObjectiveForThisLevel() - a->GetStep()));
}

void UIAchievementItem::PlayRewardState() {
  engine::Animator* animator = myAnimator.get();
  const RYAchievements::Achievement* a = achievement_.get();
  if (animator == nullptr || a == nullptr) return;
  animator->Play(!bOtherUserData_ && a->GetIsCollectable(false) ? "CollectState" : "ShowReward");
}

// A recycled row shown again picks its state up where the list left it.
void UIAchievementItem::OnEnable() {
  const RYAchievements::Achievement* a = achievement_.get();
  if (a != nullptr && !a->GetIsCompletedUI(bOtherUserData_)) PlayRewardState();
}

void UIAchievementItem::Signal_OnCollectRelease() {
  RYAchievements::Achievement* a = achievement_.get();
  if (a == nullptr || bOtherUserData_ || !a->GetIsCollectable(false)) return;
  // The button is disabled and the waiting look set before ManageCollect. Were a result raised
  // within that call, doing this afterwards would cover up what its handler had drawn.
  if (collectButton.get() != nullptr) collectButton->SetInteractable(false);
  Activate(collectLoading.get(), true);
  Activate(loadingImage.get(), true);
  UIDailyMissionPopup::PlayMissionSound("menu_button_collect");
  a->ManageCollect();
}

int32_t UIAchievementItem::FlyingIcons(int32_t amount, bool hardCurrency) {
  return hardCurrency ? std::clamp(amount, 0, kFlyingIcons) : kFlyingIcons;
}

// The reward itself was paid on the server's confirmation; the row only shows it.
void UIAchievementItem::OnRewardCollected(int32_t amount, bool hardCurrency) {
  if (collectButton.get() != nullptr) collectButton->SetInteractable(false);
  // The cover stays up with its spinner off until the Refresh in the ShowCup step takes it down.
  Activate(collectLoading.get(), true);
  Activate(loadingImage.get(), false);
  // A hidden row shows no flying icons and starts no sequence.
  if (!gameObject()->activeInHierarchy()) return;
  if (UIDailyMissionPopup::Hooks::spawnCurrency && RewardIcon.get() != nullptr)
    UIDailyMissionPopup::Hooks::spawnCurrency(hardCurrency, FlyingIcons(amount, hardCurrency),
                                              RewardIcon->transform()->position(), kFlyingIconsApart);
  DestroyEffect();
  collectStep_ = CollectStep::LightIcon;
  collectTimer_ = 0.0f;
}

// Each step restarts the timer at zero, so the waits add up: the icon lights after 0.5 s, the cup
// shows at about 1.0 s and the effect goes at about 2.0 s. Losing the achievement midway ends the
// sequence.
void UIAchievementItem::Update() {
  if (collectStep_ == CollectStep::None) return;
  collectTimer_ += InterfaceDeltaTime();
  const RYAchievements::Achievement* a = achievement_.get();
  if (a == nullptr) {
    StopCollect();
    return;
  }
  switch (collectStep_) {
    case CollectStep::LightIcon:
      if (collectTimer_ < kIconDelay) return;
      // Passes the collected index itself, whereas Refresh gives Setup that index plus one: once
      // level 0 is collected, 0 here and 1 there.
      if (IconGroup.get() != nullptr)
        IconGroup->StartAnimation(a->GetIsWithProgress() ? a->GetMaxLevel() - 1 : 0, a->GetLocalCollectedUI(bOtherUserData_));
      collectStep_ = CollectStep::ShowCup;
      collectTimer_ = 0.0f;
      return;
    case CollectStep::ShowCup:
      if (collectTimer_ < kCupDelay) return;
      // Has to run before ps_ is read, because it creates the clone. If the cup's set has no
      // effect, the sequence ends with this step.
      Refresh(true, true);
      UIDailyMissionPopup::PlayMissionSound("menu_achievement_cup");
      if (engine::GameObject* effect = ps_.get()) {
        effect->transform()->SetLocalPosition(engine::Vector3::zero());
        effect->transform()->SetLocalScale(engine::Vector3(kEffectScale, kEffectScale, kEffectScale));
        effect->SetActive(true);
        collectStep_ = CollectStep::Effect;
        collectTimer_ = 0.0f;
      } else {
        collectStep_ = CollectStep::None;
      }
      return;
    case CollectStep::Effect:
      if (collectTimer_ < kEffectSeconds) return;
      DestroyEffect();
      collectStep_ = CollectStep::None;
      return;
    case CollectStep::None: return;
  }
}

void UIAchievementItem::StopCollect() {
  collectStep_ = CollectStep::None;
  collectTimer_ = 0.0f;
}

void UIAchievementItem::DestroyEffect() {
  if (engine::GameObject* effect = ps_.get()) engine::Destroy(effect);
  // Clearing the reference makes a repeated call harmless.
  ps_ = {};
}

void UIAchievementItem::OnDestroy() {
  Empty();
  DestroyEffect();
}

void UIAchievementItem::OnRewardCollectionFailed() {
  UIRoot::ShowToast("achievement_collect_error_toast", engine::Color::white(), engine::Color::black(),
                    LocalizationManager::Localized("achievement_collect_error_toast"));
  // Refresh takes down the waiting cover and shows the button again if the level is still
  // collectable, so the player can retry.
  Refresh(false, false);
  if (collectButton.get() != nullptr) collectButton->SetInteractable(true);
}
