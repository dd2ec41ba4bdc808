#pragma once
// The short notice that an achievement reached a new level: its title and the
// level's description over a cup. It stays 2.2 s (whatever its data says),
// then leaves in 0.6 s; a tap or the back key sends it off early.

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "services/notifications/Notification.h"

namespace engine {
class Animation;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class Achievement;

namespace ReroraNotification {

// A reached achievement level, with its texts resolved when queued.
struct AchievementNotifData : NotificationData {
  AchievementNotifData(const ::Achievement& achievement, int32_t completedLevel, int32_t priority_, float timeout_);
  NotificationType Type() const override { return NotificationType::Achievement; }
  int32_t achievementId = 0;
  std::string title;
  std::string desc;
};

}  // namespace ReroraNotification

class UIAchievementNotice : public ReroraNotification::Notification {
 public:
  static constexpr float kShowSeconds = 2.2f;
  static constexpr float kCloseSeconds = 0.6f;
  // How far the notice moves down on a screen with a notch.
  static constexpr float kNotchOffset = 50.0f;

  engine::Ref<engine::ui::Image> cup;
  engine::Ref<engine::ui::Text> tfTitle, tfDesc;
  engine::Ref<engine::Animation> Anim;
  std::string enterClip = "AchievementNotice@Enter";
  std::string exitClip = "AchievementNotice@Exit";
  engine::Ref<engine::ui::RectTransform> ContentRectTransform;
  engine::Vector2 positionOnStart;
  std::shared_ptr<ReroraNotification::AchievementNotifData> achievementNotif;

  ReroraNotification::NotificationType Type() const override {
    return ReroraNotification::NotificationType::Achievement;
  }
  engine::GameObject* Content() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnShow(std::shared_ptr<ReroraNotification::NotificationData> data) override;
  void OnChangeTimeOut(float seconds) override;
  void Update() override;
  void Close() override;
  void Signal_OnDismissRelease();
  void OnBackButtonAction() { Signal_OnDismissRelease(); }

 private:
  void PlayClip(const std::string& clip);
};
