#pragma once
// The in-game banner notices: features queue a notice record and the queue
// shows one at a time through the view registered for its type, the highest
// priority first and, among equals, the newest. A notice of priority above 4
// pushes aside a shown one of priority 4 or less, which is dropped.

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
  DailyMission = 5,
  PiggyBank = 6,
  ClubInvitation = 7
};

// Why an allowance question said no.
enum class Reason : int32_t { None = 0, Timeout = 1, MissingConditions = 2 };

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
  static constexpr int32_t kImmediatePriority = 4;
  static constexpr double kChallengeValidSeconds = 60.0;

  static NotificationsManager* Instance() { return Get(); }

  // Whether notices may show now (the interface shows them in the menus, or
  // in a match when the game allows it); unbound, always.
  static inline std::function<bool()> canShow;
  // What a switch between the menus and a match checks: whether the game is
  // off-game, and whether a lucky-shot or trickshot challenge runs. Unbound:
  // off-game, nothing running.
  static inline std::function<bool()> isOffgame;
  static inline std::function<bool()> miniGameChallengeRunning;
  // The server's Unix time in milliseconds, and whether the lucky-shot
  // manager lives (a challenge waits for it). Unbound: 0, and it lives.
  static inline std::function<double()> serverTimeMs;
  static inline std::function<bool()> luckyShotManagerExists;

  void EnqueueNotification(std::shared_ptr<NotificationData> notice);
  // Waiting notices in ascending priority; the last one shows next.
  const std::vector<std::shared_ptr<NotificationData>>& Queued() const { return queue_; }
  // The notice on screen, or null.
  const std::shared_ptr<NotificationData>& Showing() const { return showing_; }
  Notification* ShowingView() const { return showingView_.get(); }
  bool IsShowingNotificationOfType(NotificationType type) const { return showing_ && showing_->Type() == type; }
  // Drops the queued notices of a type; a shown one is told to close at once
  // and ends when its view reports it.
  void RemoveNotificationsOfType(NotificationType type);
  // The game switched between the menus and a match: a shown notice the new
  // situation no longer allows ends, with the queued ones of its type.
  void OnStateChanged();
  // A friend's challenge received at `receivedTimeMs` (server time): refused
  // after 60 seconds, and while a match or a mini-game challenge keeps it out.
  bool CanShowChallengeRequest(double receivedTimeMs, bool onlyOffgame, Reason& reason) const;
  bool CanShowFriendOnline(Reason& reason) const;

  void Register(Notification* view);
  void Unregister(Notification* view);
  void OnNotificationEnd(const std::shared_ptr<NotificationData>& data);

  void Awake() override;
  void Update() override;

 private:
  Notification* ViewFor(NotificationType type) const;
  void AddNotificationToQueue(std::shared_ptr<NotificationData> notice);
  void ShowNextNotification();
  bool MayShow() const { return !canShow || canShow(); }

  std::vector<std::shared_ptr<NotificationData>> queue_;
  std::vector<engine::Ref<Notification>> views_;
  std::shared_ptr<NotificationData> showing_;
  engine::Ref<Notification> showingView_;
};

}  // namespace ReroraNotification
