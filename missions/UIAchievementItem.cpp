#include "missions/UIAchievementItem.h"

#include "core/scene/UIBar.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "missions/Achievement.h"
#include "missions/UIDailyMissionPopup.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "ui/widgets/UIIconGroup.h"

ENGINE_REGISTER_TYPE(UIAchievementItem, engine::MonoBehaviour);

namespace {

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

}  // namespace

void UIAchievementItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("TitleText", TitleText);
  v.Field("DescText", DescText);
  v.Field("DescSingleText", DescSingleText);
  v.Field("StatusText", StatusText);
  v.Field("StatusBar", StatusBar);
  v.Field("CupIcon", CupIcon);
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
}

const engine::MessageTable& UIAchievementItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnCollectRelease", &UIAchievementItem::Signal_OnCollectRelease)});
  return table;
}

void UIAchievementItem::Setup(std::shared_ptr<RYAchievements::Achievement> achievement, bool otherUserData, bool) {
  Empty();
  achievement_ = std::move(achievement);
  bOtherUserData_ = otherUserData;
  if (achievement_) {
    collectedToken_ = achievement_->OnRewardCollected.Subscribe(
        [this](const RYAchievements::Achievement::OnRewardCollectedEventArgs&) { OnRewardCollected(); });
    failedToken_ = achievement_->OnRewardCollectionFailed.Subscribe([this] { OnRewardCollectionFailed(); });
  }
  Refresh(false, false);
}

void UIAchievementItem::Empty() {
  if (achievement_) {
    achievement_->OnRewardCollected.Unsubscribe(collectedToken_);
    achievement_->OnRewardCollectionFailed.Unsubscribe(failedToken_);
  }
  collectedToken_ = failedToken_ = 0;
  achievement_.reset();
}

void UIAchievementItem::Refresh(bool, bool) {
  const RYAchievements::Achievement* a = achievement_.get();
  if (a == nullptr) return;
  const bool other = bOtherUserData_;
  const bool allCollected = a->GetIsCompletedUI(other);
  Activate(Completed.get(), allCollected);
  Activate(NotCompleted.get(), !allCollected && !other);
  SetLabel(TitleText.get(), LocalizationManager::Localized(a->TagTitle.value_or("")));
  SetLabel(TfBtnCollect.get(), LocalizationManager::Localized("menu_collect"));
  SetLabel(TfReward.get(), LocalizationManager::Localized("levelup_reward"));

  const int32_t objective = a->GetObjectiveForThisLevelUI(other);
  const std::string descKey = a->TagDesc.value_or("");
  const std::string description =
      ReroraMissionItem::WithGoal(LocalizationManager::Localized(descKey), static_cast<uint32_t>(std::max(objective, 0)));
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
    if (StatusBar.get() != nullptr) StatusBar->Init(static_cast<float>(step), static_cast<float>(std::max(objective, 1)));
  }

  // One lit icon per collected level.
  if (IconGroup.get() != nullptr)
    IconGroup->Setup(a->GetIsWithProgress() ? a->GetMaxLevel() - 1 : 0, a->GetLocalCollectedUI(other) + 1);

  if (StatusBar.get() != nullptr) StatusBar->gameObject()->SetActive(!allCollected && !single);
  if (allCollected) {
    SetLabel(StatusText.get(), "");
  } else {
    SetLabel(tfRewardAmount.get(), std::to_string(a->GetThisLevelRewardAmountUI(other)));
    Fade(StatusText.get(), step < 1 ? 0.5f : 1.0f);
  }
  const bool collectable = !other && a->GetIsCollectable(false);
  if (collectButton.get() != nullptr) {
    collectButton->gameObject()->SetActive(collectable);
    collectButton->SetInteractable(!other);
  }
  Activate(rewardGroup.get(), !allCollected && !collectable);
  Activate(collectLoading.get(), false);
}

void UIAchievementItem::Signal_OnCollectRelease() {
  RYAchievements::Achievement* a = achievement_.get();
  if (a == nullptr || bOtherUserData_ || !a->GetIsCollectable(false)) return;
  if (collectButton.get() != nullptr) collectButton->SetInteractable(false);
  Activate(collectLoading.get(), true);
  UIDailyMissionPopup::PlayMissionSound("menu_button_collect");
  a->ManageCollect();
}

// The reward itself was paid on the server's confirmation; the row only follows.
void UIAchievementItem::OnRewardCollected() {
  UIDailyMissionPopup::PlayMissionSound("menu_achievement_cup");
  Refresh(true, true);
}

void UIAchievementItem::OnRewardCollectionFailed() {
  UIRoot::ShowToast("achievement_collect_error_toast", engine::Color::white(), engine::Color::black(),
                    LocalizationManager::Localized("achievement_collect_error_toast"));
  Refresh(false, false);
  if (collectButton.get() != nullptr) collectButton->SetInteractable(true);
}
