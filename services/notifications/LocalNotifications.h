#pragma once
// Reminders shown by the device while the game is away: one full pass each
// time the game pauses or quits, all cancelled when it comes back, none
// shown during the night. The record of what was scheduled stays in the
// shared store so the analytics can tell which reminders came due.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "platform/DateTime.h"

namespace Vel_LocalNotifications {

struct notification_data {
  std::string id;
  std::string msg;
};

class LocalNotificationsManagerListener {
 public:
  virtual ~LocalNotificationsManagerListener() = default;
  virtual void OnSchedulingBegin() = 0;
  virtual void OnNotificationScheduled(const std::string& messageId, const std::string& notificationString,
                                       int32_t secondsDelay) = 0;
  virtual void OnSchedulingEnd() = 0;
};

class LocalNotificationsManager : public Manager<LocalNotificationsManager> {
 public:
  static constexpr const char* REMINDERS = "reminders";
  static constexpr const char* SPECIAL_OFFERS = "special_offers";
  static constexpr const char* FRIENDS_UPDATES = "friends_updates";
  static constexpr const char* GIFTS_REWARDS = "gifts_rewards";
  static constexpr int32_t DAY_SECONDS = 86400;
  static constexpr int32_t ProhibitedTimeSpanBegin = 22;
  static constexpr int32_t ProhibitedTimeSpanEnd = 7;
  static constexpr int32_t SafeTimeSpanOffset = 1800;

  static LocalNotificationsManager* Instance() { return Get(); }

  // The device's local wall clock; tests set it. Empty: the system clock.
  static void SetLocalClock(std::function<platform::DateTime()> clock);
  static platform::DateTime LocalNow();
  // The notification title.
  static void SetProductName(std::string name);
  static const std::string& ProductName();

  void ScheduleLocalNotifications();
  void ClearScheduledNotifications();
  void ScheduleRandomNotification(const std::vector<notification_data>& notificationStrings, int32_t secondsDelay);
  void ScheduleNotificationWithSafeTimeSpan(const std::string& messageId, const std::string& notificationString,
                                            int32_t secondsDelay);
  void ScheduleNotif(const std::string& notificationGroup, const std::string& messageId,
                     const std::string& notificationString, int32_t notificationSecondsDelay);
  static bool IsInProhibitedTimeSpan(int32_t secondsDelay);

  // Uniform in [0, bound); 0 when bound is 0 or less.
  int32_t RandomBelow(int32_t bound);
  void SeedRandom(uint32_t seed) { random_.seed(seed); }

  LocalNotificationsManagerListener* Listener() const { return listener_; }
  void SetListener(LocalNotificationsManagerListener* listener) { listener_ = listener; }
  int32_t NumDelayedNotifications() const { return numDelayedNotifications_; }

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  // Paused or quitting: the scheduled reminders stand until the game is back.
  bool IsAway() const { return away_; }

 protected:
  virtual void ScheduleGameNotifications() = 0;

 private:
  int32_t numDelayedNotifications_ = 0;
  bool away_ = false;
  LocalNotificationsManagerListener* listener_ = nullptr;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace Vel_LocalNotifications

// The bridge to the device's notifications. On the desktop it records what a
// phone would show, so the app and the tests can read it.
class LocalNotificationsBindings {
 public:
  struct Scheduled {
    std::string group;
    std::string messageId;
    std::string title;
    std::string text;
    int32_t delay = 0;
  };
  static void Schedule(const std::string& group, const std::string& messageId, const std::string& text,
                       const std::string& action, int32_t delay, const std::string& title);
  static void CancelAll();

  static const std::vector<Scheduled>& Pending();
  static int32_t CancelCount();
  static void Reset();
};

class LocalNotificationsPersistence {
 public:
  static constexpr const char* playerPrefLocalNotifications = "ppk_lnp";
  static constexpr const char* JsonUserIdName = "userId";
  static constexpr const char* JsonNotificationsName = "notifications";
  static constexpr const char* JsonMessageId = "messageId";
  static constexpr const char* JsonScheduleTimestamp = "scheduleTimestamp";

  struct Notification {
    std::string MessageId;
    int64_t ScheduleTimestamp = 0;
    bool operator==(const Notification&) const = default;
  };

  static void Initialize();
  static void ClearNotifications();
  static void Add(const std::string& messageId, int64_t scheduleTimestamp);
  static void SaveWaitReady(const std::string& maybeEmptyUserId, const std::vector<Notification>& saveNotifications);
  static void SaveIfDataReady();
  static void ClearNotificationsExceptSameUserBefore(const std::string& currentUser, int64_t secondsTimestampFilter);

  static const std::vector<Notification>& Notifications();
  static const std::string& UserId();
  static bool IsDataReady();

  // The record's text and its reading; an unreadable text gives no entries.
  static std::string ToJson(const std::string& userId, const std::vector<Notification>& notifications);
  static bool FromJson(const std::string& text, std::string& userId, std::vector<Notification>& notifications);
  // Seconds of a local wall-clock reading, truncated.
  static int64_t Seconds(const platform::DateTime& localTime);

  static void Reset();

 private:
  static void Load();
  static void RunSaveRequest();
};
