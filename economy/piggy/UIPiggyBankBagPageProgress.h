#pragma once
// The banner that slides in while bags are opened: the piggy bank's level and
// its bar filling from the points before to the points now; the piggy closes
// its eyes when the bar reaches the goal.

#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "services/notifications/Notification.h"

class ReroraMissionProgressBar;
class UIPiggyBankIcon;
namespace engine {
class Animation;
}
namespace engine::ui {
class Text;
}

namespace ReroraNotification {

struct PiggyBankProgressNotifData : NotificationData {
  PiggyBankProgressNotifData(int32_t level_, int32_t prev, int32_t curr, int32_t total)
      : level(level_), prevProgress(prev), currProgress(curr), totalProgress(total) {}
  NotificationType Type() const override { return NotificationType::PiggyBank; }
  int32_t level = 0;
  int32_t prevProgress = 0;
  int32_t currProgress = 0;
  int32_t totalProgress = 0;
};

}  // namespace ReroraNotification

class UIPiggyBankBagPageProgress : public ReroraNotification::Notification {
 public:
  static constexpr float kShowSeconds = 4.0f;
  static constexpr float kCloseSeconds = 0.6f;
  static constexpr float kBarWaitSeconds = 0.7f;

  // The banner shown while a notice is up; the view's own object when unset.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::ui::Text> piggyLevelText;
  engine::Ref<ReroraMissionProgressBar> progressBar;
  engine::Ref<engine::Animation> anim;
  engine::Ref<UIPiggyBankIcon> piggyBankIcon;
  std::shared_ptr<ReroraNotification::PiggyBankProgressNotifData> piggyBankProgressNotif;

  ReroraNotification::NotificationType Type() const override { return ReroraNotification::NotificationType::PiggyBank; }
  engine::GameObject* Content() override { return content ? content.get() : gameObject(); }
  void OnShow(std::shared_ptr<ReroraNotification::NotificationData> data) override;
  void UpdateProgressBar(int32_t prev, int32_t current, int32_t total);
  void UpdatePiggyIcon();
  void Close() override;
  void Update() override;

  void Fields(engine::FieldVisitor& v) override;

 private:
  void PlayClip(const char* clip);
};
