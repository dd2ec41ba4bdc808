#pragma once
// The in-game banner notices: features queue a notice record, the queue keeps
// them by priority. Showing them comes with the notice banner; until then the
// queue only keeps what was asked for.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"

namespace engine {
class Sprite;
}

namespace ReroraNotification {

enum class NotificationType : int32_t { Achievement = 0, SpecialEvent = 4, DailyMission = 5 };

struct NotificationData {
  virtual ~NotificationData() = default;
  virtual NotificationType Type() const = 0;
  int32_t priority = 0;
  // Seconds on screen; -1 for as long as the banner wants.
  float timeout = -1.0f;
};

// A special event's notice: its texts by localisation id and the event's logo.
struct SpecialEventNotifData : NotificationData {
  SpecialEventNotifData(std::optional<std::string> titleId_, std::optional<std::string> descId_,
                        std::shared_ptr<engine::Sprite> texture_, int32_t priority_, float timeout_)
      : titleId(std::move(titleId_)), descId(std::move(descId_)), texture(std::move(texture_)) {
    priority = priority_;
    timeout = timeout_;
  }
  NotificationType Type() const override { return NotificationType::SpecialEvent; }
  std::optional<std::string> titleId;
  std::optional<std::string> descId;
  std::shared_ptr<engine::Sprite> texture;
};

class NotificationsManager : public Manager<NotificationsManager> {
 public:
  static NotificationsManager* Instance() { return Get(); }

  // A priority above 4 goes before everything waiting; the rest wait their turn.
  void EnqueueNotification(std::shared_ptr<NotificationData> notice);
  const std::vector<std::shared_ptr<NotificationData>>& Queued() const { return queue_; }

 private:
  std::vector<std::shared_ptr<NotificationData>> queue_;
};

}  // namespace ReroraNotification
