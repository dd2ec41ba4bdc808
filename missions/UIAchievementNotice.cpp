/*
 * Turns a reached achievement level into a timed on-screen notice. AchievementNotifData looks up
 * its localized texts when it is built; OnShow later writes them into the labels, plays the enter
 * clip and starts the timeout. Update steps the timers, and Close plays the exit clip, also when a
 * tap or the back key ends the notice early. OnShow has to come first: until it has stored an
 * achievement, a dismissal is ignored.
 */
#include "missions/UIAchievementNotice.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/Achievement.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/UIDailyMissionPopup.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UIAchievementNotice, ReroraNotification::Notification);

namespace ReroraNotification {

AchievementNotifData::AchievementNotifData(const ::Achievement& achievement, int32_t completedLevel, int32_t priority_,
                                           float timeout_)
    : achievementId(achievement.ID) {
  priority = priority_;
  timeout = timeout_;
  title = LocalizationManager::Localized(achievement.TagTitle.value_or(""));
  // completedLevel is a zero-based index into LevelObjectives, and an index outside the list gives
  // the objective 0. With objectives 1, 10 and 50, level 1 gives 10, which replaces each $ in the
  // description, while level 0 gives 1 and takes the "_single" text.
  const int32_t objective = completedLevel >= 0 && completedLevel < static_cast<int32_t>(achievement.LevelObjectives.size())
                                ? achievement.LevelObjectives[static_cast<size_t>(completedLevel)]
                                : 0;
  const std::string descKey = achievement.TagDesc.value_or("");
  // A level of one step reads better without its number.
  if (achievement.LevelIds.size() > 1 && objective < 2) {
    desc = LocalizationManager::Localized(descKey + "_single");
  } else {
    // An achievement with a single level comes here however small its objective. The clamp at 0
    // keeps a negative objective from wrapping to a huge unsigned goal.
    desc = ReroraMissionItem::WithGoal(LocalizationManager::Localized(descKey), static_cast<uint32_t>(std::max(objective, 0)));
  }
}

}  // namespace ReroraNotification

void UIAchievementNotice::Fields(engine::FieldVisitor& v) {
  ReroraNotification::Notification::Fields(v);
  v.Field("cup", cup);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDesc", tfDesc);
  v.Field("Anim", Anim);
  v.Field("enterClip", enterClip);
  v.Field("exitClip", exitClip);
  v.Field("ContentRectTransform", ContentRectTransform);
}

const engine::MessageTable& UIAchievementNotice::Messages() const {
  static const engine::MessageTable table(
      ReroraNotification::Notification::Messages(),
      {engine::Message("Signal_OnDismissRelease", &UIAchievementNotice::Signal_OnDismissRelease),
       engine::Message("OnBackButtonAction", &UIAchievementNotice::OnBackButtonAction)});
  return table;
}

engine::GameObject* UIAchievementNotice::Content() {
  return ContentRectTransform.get() != nullptr ? ContentRectTransform->gameObject() : gameObject();
}

void UIAchievementNotice::Awake() {
  ReroraNotification::Notification::Awake();
  if (ContentRectTransform.get() != nullptr) {
    // Keeps the layout's own position, read before the notch shift below changes it.
    positionOnStart = ContentRectTransform->anchoredPosition();
    // Below the notch, where the screen has one.
    if (UIRoot::HasNotch()) {
      engine::Vector2 at = positionOnStart;
      at.y += kNotchOffset;
      ContentRectTransform->SetAnchoredPosition(at);
    }
  }
}

void UIAchievementNotice::PlayClip(const std::string& clip) {
  // A missing animation or clip is passed over silently. The rewind makes a repeated clip start
  // from its beginning.
  if (engine::Animation* a = Anim.get(); a != nullptr && a->GetState(clip) != nullptr) {
    a->Rewind(clip);
    a->Play(clip);
  }
}

void UIAchievementNotice::OnShow(std::shared_ptr<ReroraNotification::NotificationData> data) {
  ReroraNotification::Notification::OnShow(data);
  UIDailyMissionPopup::PlayMissionSound("achievement_popup");
  achievementNotif = std::dynamic_pointer_cast<ReroraNotification::AchievementNotifData>(data);
  // Data of another type, or none, fails the cast; the notice then hides its content and ends
  // through OnHide without starting the timeout.
  if (achievementNotif == nullptr) {
    engine::Debug::LogError("[UIAchievementNotice] the notice holds no achievement; it is skipped");
    Content()->SetActive(false);
    OnHide();
    return;
  }
  PlayClip(enterClip);
  if (tfTitle.get() != nullptr) tfTitle->SetText(achievementNotif->title);
  if (tfDesc.get() != nullptr) tfDesc->SetText(achievementNotif->desc);
  StartTimeout(kShowSeconds);
}

void UIAchievementNotice::OnChangeTimeOut(float seconds) {
  ReroraNotification::Notification::OnChangeTimeOut(seconds);
  timeout = seconds;
}

void UIAchievementNotice::Update() { StepTimers(kCloseSeconds); }

void UIAchievementNotice::Close() {
  // The exit clip plays only when BeginClose returns true.
  if (BeginClose()) PlayClip(exitClip);
}

void UIAchievementNotice::Signal_OnDismissRelease() {
  if (IsClosing() || achievementNotif == nullptr) return;
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnFacebookFriendStatusNotificationDismiss();
  UIDailyMissionPopup::PlayMissionSound("click");
  Close();
}
