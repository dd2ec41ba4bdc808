/*
 * Schedules reminders when the game goes away, moves those that would fall in the night to the
 * morning, and keeps a stored record of what was scheduled. A pass clears the bridge, lets the
 * subclass schedule, and tells the listener at the start, per reminder and at the end. The desktop
 * bridge keeps its pending list in memory. The record must be loaded from the shared store before
 * it is written, so a save asked earlier is held and run by Load. Clock, title, bridge and record
 * live in function statics, shared by the whole process.
 */
#include "services/notifications/LocalNotifications.h"

#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/UnixTimeStampUtil.h"

using platform::DateTime;
using platform::TimeSpan;

namespace Vel_LocalNotifications {

namespace {

std::function<DateTime()>& ClockSlot() {
  static std::function<DateTime()> clock;
  return clock;
}

std::string& ProductNameSlot() {
  static std::string name = "freekick";
  return name;
}

}  // namespace

void LocalNotificationsManager::SetLocalClock(std::function<DateTime()> clock) { ClockSlot() = std::move(clock); }

DateTime LocalNotificationsManager::LocalNow() { return ClockSlot() ? ClockSlot()() : DateTime::Now(); }

void LocalNotificationsManager::SetProductName(std::string name) { ProductNameSlot() = std::move(name); }
const std::string& LocalNotificationsManager::ProductName() { return ProductNameSlot(); }

void LocalNotificationsManager::ScheduleLocalNotifications() {
  // Cancelling first makes a pass repeatable: a quit after a pause replaces the earlier reminders
  // instead of doubling them, and the morning slots start again from the first.
  ClearScheduledNotifications();
  if (listener_ != nullptr) listener_->OnSchedulingBegin();
  ScheduleGameNotifications();
  if (listener_ != nullptr) listener_->OnSchedulingEnd();
}

void LocalNotificationsManager::ClearScheduledNotifications() {
  LocalNotificationsBindings::CancelAll();
  numDelayedNotifications_ = 0;
}

int32_t LocalNotificationsManager::RandomBelow(int32_t bound) {
  // uniform_int_distribution needs its lower bound at or below its upper one, which a bound of 0
  // or less would break. It includes both ends, hence bound - 1 below: a bound of 1800 draws 0 to
  // 1799.
  if (bound <= 0) return 0;
  return std::uniform_int_distribution<int32_t>(0, bound - 1)(random_);
}

void LocalNotificationsManager::ScheduleRandomNotification(const std::vector<notification_data>& notificationStrings,
                                                           int32_t secondsDelay) {
  if (notificationStrings.empty()) return;
  const notification_data& chosen = notificationStrings[static_cast<size_t>(
      RandomBelow(static_cast<int32_t>(notificationStrings.size())))];
  ScheduleNotificationWithSafeTimeSpan(chosen.id, chosen.msg, secondsDelay);
}

// Works out the due hour on the local clock and moves a reminder that falls in the quiet hours to
// the next 07:00 or soon after. At 23:00 a delay of 600 s is due at 23:10 and goes to the next
// day's morning.
void LocalNotificationsManager::ScheduleNotificationWithSafeTimeSpan(const std::string& messageId,
                                                                     const std::string& notificationString,
                                                                     int32_t secondsDelay) {
  if (secondsDelay < 0 || notificationString.empty()) return;
  DateTime due = LocalNow().AddSeconds(secondsDelay);
  const int32_t hour = due.Hour();
  if (hour >= ProhibitedTimeSpanBegin || hour < ProhibitedTimeSpanEnd) {
    DateTime morning = due.Date().AddHours(ProhibitedTimeSpanEnd);
    // Before midnight the next morning is on the following date; at 06:59 it is still on the same
    // one.
    if (hour >= ProhibitedTimeSpanBegin) morning = morning.AddDays(1);
    // Each moved reminder gets its own 1800 s slot, with a random offset inside it: the first
    // falls in 07:00:00 to 07:29:59, the second in 07:30:00 to 07:59:59.
    due = morning.AddSeconds(static_cast<double>(SafeTimeSpanOffset) * numDelayedNotifications_ +
                             RandomBelow(SafeTimeSpanOffset));
    ++numDelayedNotifications_;
  }
  // Measured against a fresh clock reading, so a running clock can make it a fraction of a second
  // shorter than the delay asked for; the rounding up below restores the whole second. The limit
  // tested next is the largest float below 2^31, so the casts further down cannot overflow.
  const double ahead = (due - LocalNow()).TotalSeconds();
  // Moved to the morning, a delay near the 32-bit end can pass it.
  if (!(std::ceil(ahead) <= 2147483520.0)) {
    engine::Debug::LogWarning("Local notifications: '" + messageId + "' is due beyond what the device schedules; not scheduled");
    return;
  }
  const float seconds = static_cast<float>(ahead);
  ScheduleNotif(REMINDERS, messageId, notificationString, static_cast<int32_t>(std::ceil(seconds)));
}

void LocalNotificationsManager::ScheduleNotif(const std::string& notificationGroup, const std::string& messageId,
                                              const std::string& notificationString,
                                              int32_t notificationSecondsDelay) {
  // A reminder the device will not show is not recorded as scheduled either.
  if (notificationSecondsDelay < 1) return;
  LocalNotificationsBindings::Schedule(notificationGroup, messageId, notificationString, "", notificationSecondsDelay,
                                       ProductName());
  if (listener_ != nullptr) listener_->OnNotificationScheduled(messageId, notificationString, notificationSecondsDelay);
}

bool LocalNotificationsManager::IsInProhibitedTimeSpan(int32_t secondsDelay) {
  const int32_t hour = LocalNow().AddSeconds(secondsDelay).Hour();
  // The quiet span wraps past midnight, so either test is enough: 22 and 6 are inside, 7 and 21
  // are outside.
  return hour >= ProhibitedTimeSpanBegin || hour < ProhibitedTimeSpanEnd;
}

void LocalNotificationsManager::OnApplicationPause(bool paused) {
  // Set before the pass, so code that runs during scheduling already sees IsAway() as true.
  away_ = paused;
  if (paused)
    ScheduleLocalNotifications();
  else
    ClearScheduledNotifications();
}

void LocalNotificationsManager::OnApplicationQuit() {
  away_ = true;
  ScheduleLocalNotifications();
}

}  // namespace Vel_LocalNotifications

// ---- the desktop bridge ----

namespace {

struct BindingsState {
  std::vector<LocalNotificationsBindings::Scheduled> pending;
  int32_t cancels = 0;
};

BindingsState& Bridge() {
  static BindingsState state;
  return state;
}

}  // namespace

void LocalNotificationsBindings::Schedule(const std::string& group, const std::string& messageId,
                                          const std::string& text, const std::string& /*action*/, int32_t delay,
                                          const std::string& title) {
  if (delay < 1) return;
  Bridge().pending.push_back(Scheduled{group, messageId, title, text, delay});
}

void LocalNotificationsBindings::CancelAll() {
  Bridge().pending.clear();
  ++Bridge().cancels;
}

const std::vector<LocalNotificationsBindings::Scheduled>& LocalNotificationsBindings::Pending() {
  return Bridge().pending;
}
int32_t LocalNotificationsBindings::CancelCount() { return Bridge().cancels; }
void LocalNotificationsBindings::Reset() { Bridge() = BindingsState{}; }

// ---- the record ----

namespace {

using Entry = LocalNotificationsPersistence::Notification;

struct RecordState {
  std::vector<Entry> notifications;
  std::string userId;
  bool isDataReady = false;
  // A save was asked before the record was loaded; Load runs it. Only the latest request is held
  // in the two fields below, and a newer one replaces it.
  bool CallSave = false;
  std::string SaveWaitReadyUserId;
  std::vector<Entry> SaveWaitReadyNotifications;
  // Zero means no subscription is waiting for the store.
  engine::EventToken loadToken = 0;
};

RecordState& Record() {
  static RecordState state;
  return state;
}

// The comma expression registers the hook while statics are initialised; an engine reset then
// clears the record, the bridge and the clock, but leaves the product name.
const bool kResetWithEngine = (engine::OnEngineReset([] {
                                 LocalNotificationsPersistence::Reset();
                                 LocalNotificationsBindings::Reset();
                                 Vel_LocalNotifications::LocalNotificationsManager::SetLocalClock({});
                               }),
                               true);

}  // namespace

int64_t LocalNotificationsPersistence::Seconds(const DateTime& localTime) {
  return static_cast<int64_t>(Vel_ServicesUtils::UnixTimeStampUtil::ConvertToSeconds(localTime));
}

std::string LocalNotificationsPersistence::ToJson(const std::string& userId, const std::vector<Notification>& list) {
  nlohmann::ordered_json record;
  record[JsonUserIdName] = userId;
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (const Notification& entry : list) {
    nlohmann::ordered_json item;
    item[JsonMessageId] = entry.MessageId;
    item[JsonScheduleTimestamp] = entry.ScheduleTimestamp;
    entries.push_back(std::move(item));
  }
  record[JsonNotificationsName] = std::move(entries);
  return record.dump();
}

// All or nothing: both outputs are cleared first and filled only once the whole list has been
// read, so one bad entry rejects the record.
bool LocalNotificationsPersistence::FromJson(const std::string& text, std::string& userId,
                                             std::vector<Notification>& list) {
  userId.clear();
  list.clear();
  // With exceptions turned off, text that does not parse gives a discarded value instead of
  // throwing.
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) return false;
  const auto user = record.find(JsonUserIdName);
  const auto entries = record.find(JsonNotificationsName);
  if (user == record.end() || !user->is_string() || entries == record.end() || !entries->is_array()) return false;
  std::vector<Notification> read;
  for (const nlohmann::json& item : *entries) {
    if (!item.is_object()) return false;
    const auto id = item.find(JsonMessageId);
    const auto due = item.find(JsonScheduleTimestamp);
    if (id == item.end() || !id->is_string() || due == item.end() || !due->is_number_integer()) return false;
    read.push_back(Notification{id->get<std::string>(), due->get<int64_t>()});
  }
  userId = user->get<std::string>();
  list = std::move(read);
  return true;
}

void LocalNotificationsPersistence::Initialize() {
  RecordState& state = Record();
  state.notifications.clear();
  if (RYPlayerPref::PlayerPrefWrapper::IsInitialized()) {
    Load();
    return;
  }
  if (state.loadToken != 0) return;
  state.loadToken = RYPlayerPref::PlayerPrefWrapper::OnSharedDataLoaded().Subscribe([] {
    // Unsubscribes itself, so the load happens once for each wait, and clears the token so a later
    // Initialize can subscribe again.
    RYPlayerPref::PlayerPrefWrapper::OnSharedDataLoaded().Unsubscribe(Record().loadToken);
    Record().loadToken = 0;
    Load();
  });
}

void LocalNotificationsPersistence::Load() {
  RecordState& state = Record();
  const std::string text = RYPlayerPref::PlayerPrefWrapper::GetSharedString(playerPrefLocalNotifications, "");
  if (!text.empty() && !FromJson(text, state.userId, state.notifications))
    engine::Debug::LogWarning("Local notifications: the stored record is unreadable and starts empty");
  // Must be set before the held save runs, since SaveIfDataReady writes nothing while it is false.
  state.isDataReady = true;
  if (state.CallSave) RunSaveRequest();
}

void LocalNotificationsPersistence::ClearNotifications() { Record().notifications.clear(); }

void LocalNotificationsPersistence::Add(const std::string& messageId, int64_t scheduleTimestamp) {
  Record().notifications.push_back(Notification{messageId, scheduleTimestamp});
}

void LocalNotificationsPersistence::SaveWaitReady(const std::string& maybeEmptyUserId,
                                                  const std::vector<Notification>& saveNotifications) {
  RecordState& state = Record();
  state.SaveWaitReadyUserId = maybeEmptyUserId;
  state.SaveWaitReadyNotifications = saveNotifications;
  if (state.isDataReady)
    RunSaveRequest();
  else
    state.CallSave = true;
}

void LocalNotificationsPersistence::RunSaveRequest() {
  RecordState& state = Record();
  state.CallSave = false;
  const std::string user = state.SaveWaitReadyUserId;
  // Compares the request's user with the stored one, so it has to run before the stored id is
  // replaced; after that, a different user would look like the same one.
  ClearNotificationsExceptSameUserBefore(user, Seconds(Vel_LocalNotifications::LocalNotificationsManager::LocalNow()));
  if (!user.empty()) state.userId = user;
  for (const Notification& entry : state.SaveWaitReadyNotifications) state.notifications.push_back(entry);
  SaveIfDataReady();
}

// Keeps only entries already due, and only if the stored user is known and the request names the
// same user or none. With a filter of 1000 an entry at 999 stays and one at 1000 goes, because
// reminders still ahead are replaced by the new list.
void LocalNotificationsPersistence::ClearNotificationsExceptSameUserBefore(const std::string& currentUser,
                                                                           int64_t secondsTimestampFilter) {
  RecordState& state = Record();
  const bool sameUser = !state.userId.empty() && (currentUser.empty() || currentUser == state.userId);
  if (!sameUser) {
    state.notifications.clear();
    return;
  }
  std::erase_if(state.notifications,
                [&](const Notification& entry) { return entry.ScheduleTimestamp >= secondsTimestampFilter; });
}

void LocalNotificationsPersistence::SaveIfDataReady() {
  RecordState& state = Record();
  // Writing before the load would replace the stored entries before they were read.
  if (!state.isDataReady) return;
  RYPlayerPref::PlayerPrefWrapper::SaveSharedString(playerPrefLocalNotifications, ToJson(state.userId, state.notifications));
  RYPlayerPref::PlayerPrefWrapper::SaveSharedData();
}

const std::vector<LocalNotificationsPersistence::Notification>& LocalNotificationsPersistence::Notifications() {
  return Record().notifications;
}
const std::string& LocalNotificationsPersistence::UserId() { return Record().userId; }
bool LocalNotificationsPersistence::IsDataReady() { return Record().isDataReady; }
void LocalNotificationsPersistence::Reset() { Record() = RecordState{}; }
