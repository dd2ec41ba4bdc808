#pragma once
// The in-game banner notices: features queue a notice record and the queue
// shows one at a time through the view registered for its type. A notice of
// priority above 4 goes first and pushes aside a showing one of priority 4 or
// less, which waits its turn again.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}

namespace ReroraNotification {

class Notification;

enum class NotificationType : int32_t {
  Achievement = 0,
  FriendChallange = 1,
  FriendOnline = 2,
  ChallangeSent = 3,
  SpecialEvent = 4,
  DailyMission = 5
};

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

  // Whether notices may show now (the interface shows them in the menus, or
  // in a match when the game allows it); unbound, always.
  static inline std::function<bool()> canShow;
  // What a switch between the menus and a match checks: whether the game is
  // off-game, and whether a lucky-shot or trickshot challenge runs. Unbound:
  // off-game, nothing running.
  static inline std::function<bool()> isOffgame;
  static inline std::function<bool()> miniGameChallengeRunning;

  void EnqueueNotification(std::shared_ptr<NotificationData> notice);
  const std::vector<std::shared_ptr<NotificationData>>& Queued() const { return queue_; }
  // The notice on screen, or null.
  const std::shared_ptr<NotificationData>& Showing() const { return showing_; }
  Notification* ShowingView() const { return showingView_.get(); }
  bool IsShowingNotificationOfType(NotificationType type) const { return showing_ && showing_->Type() == type; }
  // Drops the queued notices of a type and ends a shown one.
  void RemoveNotificationsOfType(NotificationType type);
  // The game switched between the menus and a match: a shown notice the new
  // situation no longer allows ends, with the queued ones of its type.
  void OnStateChanged();

  void Register(Notification* view);
  void Unregister(Notification* view);
  void OnNotificationEnded(Notification* view);

  void Awake() override;
  void Update() override;

 private:
  Notification* ViewFor(NotificationType type) const;
  void ShowNext();
  void PushAside();

  std::vector<std::shared_ptr<NotificationData>> queue_;
  std::vector<engine::Ref<Notification>> views_;
  std::shared_ptr<NotificationData> showing_;
  engine::Ref<Notification> showingView_;
};

}  // namespace ReroraNotification
