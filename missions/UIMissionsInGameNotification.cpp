/*
 * Shows an in-game notice of progress on one daily mission: its text, its icon and a bar that
 * moves from the old progress to the new. OnShow takes the mission out of the queued data, plays
 * the enter clip, starts the time-out and fills the parts in; Update steps the timers, and Close
 * plays the exit clip. The icon comes from downloaded bundles, so the notice listens for them from
 * Awake to OnDestroy and draws the icon again when one arrives.
 */
#include "missions/UIMissionsInGameNotification.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "missions/MissionsDownloadManager.h"
#include "missions/ReroraMission.h"
#include "missions/ReroraMissionProgressBar.h"
#include "missions/ReroraMissionProgressNotifier.h"
#include "missions/ReroraMissionsManager.h"
#include "missions/UIDailyMissionPopup.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIMissionsInGameNotification, ReroraNotification::Notification);

void UIMissionsInGameNotification::Fields(engine::FieldVisitor& v) {
  ReroraNotification::Notification::Fields(v);
  v.Field("animation", animation);
  v.Field("enterClip", enterClip);
  v.Field("exitClip", exitClip);
  v.Field("missionDescription", missionDescription);
  v.Field("categoryIcon", categoryIcon);
  v.Field("progressBar", progressBar);
  v.Field("content", content);
}

// Falls back to the notice's own object when no content is bound, so callers can use the result
// without a null check.
engine::GameObject* UIMissionsInGameNotification::Content() {
  return content.get() != nullptr ? content.get() : gameObject();
}

// Gives 0 when the animation component or the clip is missing, so the bar's animation can still be
// started without an enter clip.
float UIMissionsInGameNotification::ClipLength(const std::string& clip) const {
  const engine::Animation* a = animation.get();
  const engine::AnimationState* state = a != nullptr ? a->GetState(clip) : nullptr;
  return state != nullptr ? state->length() : 0.0f;
}

void UIMissionsInGameNotification::PlayClip(const std::string& clip) {
  if (engine::Animation* a = animation.get(); a != nullptr && a->GetState(clip) != nullptr) {
    // Rewinding first makes a clip that has already run start from its beginning when the notice
    // is shown again.
    a->Rewind(clip);
    a->Play(clip);
  }
}

void UIMissionsInGameNotification::OnShow(std::shared_ptr<ReroraNotification::NotificationData> data) {
  ReroraNotification::Notification::OnShow(data);
  UIDailyMissionPopup::PlayMissionSound("achievment_popup");
  missionNotifData = std::dynamic_pointer_cast<ReroraNotification::DailyMissionNotifData>(data);
  // Both casts give null on a mismatch or on null data, so the one test of currentMission below
  // covers every kind of unusable notice.
  currentMission = missionNotifData ? std::dynamic_pointer_cast<ReroraMission>(missionNotifData->mission) : nullptr;
  if (currentMission == nullptr) {
    // Nothing to show: the queue goes on with the next notice.
    engine::Debug::LogError("[UIMissionsInGameNotification] the notice holds no daily mission; it is skipped");
    Content()->SetActive(false);
    OnHide();
    return;
  }
  PlayClip(enterClip);
  UIDailyMissionPopup::PlayMissionSound("achievement_popup");
  // The data's own time-out (the notifier queues -1) is not used.
  StartTimeout(kShowSeconds);
  SetProgress();
  SetDescription();
  SetIcon();
}

void UIMissionsInGameNotification::SetProgress() {
  ReroraMissionProgressBar* bar = progressBar.get();
  if (bar == nullptr || missionNotifData == nullptr || currentMission == nullptr) return;
  const auto total = static_cast<float>(currentMission->GetTotal());
  // The bar is set to the old value before it animates: with progress going from 3 to 5 of 10, it
  // starts at 3/10 and moves to 5/10.
  bar->Setup(static_cast<float>(missionNotifData->prevProgress), total);
  bar->InvokeAnimateProgress(static_cast<float>(missionNotifData->prevProgress),
                             static_cast<float>(missionNotifData->currProgress), ClipLength(enterClip), nullptr);
}

void UIMissionsInGameNotification::SetDescription() {
  if (missionDescription.get() == nullptr || currentMission == nullptr) return;
  const LocalizationManager* localization = LocalizationManager::Instance();
  const std::string key = currentMission->GetTitle();
  const std::string text = localization != nullptr ? localization->GetLocaleString(key) : key;
  // Without a localization manager the key itself is the text. Either way each "$" becomes the
  // goal, so "Win $ games" with a goal of 20 reads "Win 20 games".
  missionDescription->SetText(ReroraMissionItem::WithGoal(text, currentMission->GetTotal()));
}

void UIMissionsInGameNotification::SetIcon() {
  if (currentMission == nullptr || categoryIcon.get() == nullptr) return;
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  const auto& config = currentMission->GetMissionConfigData();
  std::shared_ptr<engine::Sprite> icon = missions != nullptr && config ? missions->GetMissionIcon(config->icon) : nullptr;
  // Hiding the image while there is no icon keeps the previous mission's sprite from showing. This
  // test must come before the move below, which empties the pointer.
  categoryIcon->gameObject()->SetActive(icon != nullptr);
  if (icon) categoryIcon->SetSprite(std::move(icon));
}

void UIMissionsInGameNotification::Awake() {
  ReroraNotification::Notification::Awake();
  if (MissionsDownloadManager* downloads = MissionsDownloadManager::Get()) {
    downloads->AddListener(this);
    // Remembers that the registration took place, so OnDestroy removes only a listener that was
    // added.
    listening_ = true;
  }
}

void UIMissionsInGameNotification::OnDestroy() {
  if (listening_) {
    // The manager is looked up again because it may be gone by now. While it exists, it must drop
    // this pointer before the notice is destroyed.
    if (MissionsDownloadManager* downloads = MissionsDownloadManager::Get()) downloads->RemoveListener(this);
    listening_ = false;
  }
  ReroraNotification::Notification::OnDestroy();
}

void UIMissionsInGameNotification::OnManagedContentBundleLoaded(const std::string&,
                                                                const std::vector<std::shared_ptr<engine::BundleAsset>>&) {
  // The bundle's name is not checked: any arrival repeats the icon lookup. A hidden notice skips
  // it, since OnShow sets the icon anyway.
  if (Content()->activeInHierarchy()) SetIcon();
}

void UIMissionsInGameNotification::Update() { StepTimers(kCloseSeconds); }

// No tap or back key of its own: it always runs its time and its exit.
void UIMissionsInGameNotification::Close() {
  // The exit clip plays only when BeginClose accepts the call, so a refused close does not restart
  // it.
  if (BeginClose()) PlayClip(exitClip);
}
