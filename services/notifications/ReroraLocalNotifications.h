#pragma once
// The game's reminders: what each feature wants to remind the player of when
// the game goes away. Features answer through hooks the app binds; a feature
// whose hook is unbound (or whose manager is absent) is skipped.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "services/notifications/LocalNotifications.h"

class ReroraLocalNotifications : public Vel_LocalNotifications::LocalNotificationsManager {
 public:
  using notification_data = Vel_LocalNotifications::notification_data;

  // One row of the reminders sheet, already filtered by version and shape.
  struct LocalNotificationConfigurationData {
    std::vector<std::string> ids;
    std::vector<std::string> localizationIds;
    platform::DateTime date = platform::DateTime::MaxValue();
    int32_t randomDelaySecs = 0;
    int32_t playerMinLevel = 0;
    int32_t playerMaxLevel = 2147483647;
    std::string replaceableLocalizationId;
  };

  struct CareerState {
    bool infiniteMatchesRunning = false;
    bool endlessInfiniteOwned = false;
    float secondsToFullLives = 0;
    int32_t infiniteSecondsLeft = -1;
  };

  struct PromoNotification {
    std::string identifier;
    std::string message;
    int32_t timeOffset = 0;
  };

  // One special event as the reminders read it: its description's push
  // settings and its state's countdowns.
  struct SpecialEventReminder {
    bool timedDescription = true;  // else a custom one, which has no start reminder
    std::string nameId;
    std::optional<std::string> startPushTextId, endPushTextId, afterEndPushTextId;
    bool hasStartPushNotif = false, hasEndPushNotif = false, hasAfterEndPushNotif = false;
    std::optional<platform::DateTime> startNotifCustomDate;
    std::string startNotifTime;
    int32_t startNotifMaxDelaySec = 0;
    int32_t beforeEndNotifHours = 0, beforeEndMaxPrevSecs = 0, afterEndNotifHours = 0, afterEndDelaySecs = 0;
    bool endless = false;
    float secsToStart = 0, secsToEndSession = 0;
    bool notificable = false;  // the start still lies ahead
    bool ongoing = false;      // started and not ended
    bool completed = false;    // the last stage is reached
  };
  struct SpecialEvents {
    std::optional<SpecialEventReminder> active;  // non-visible events included
    std::optional<SpecialEventReminder> next;
  };

  // The season pass as the reminders read it: its state and count-downs and
  // the season's reminder settings.
  struct SeasonPassReminders {
    int32_t state = 0;  // INACTIVE 0, COMINGSOON 1, ACTIVE 2, EXTENDED 3
    int32_t rank = 0;
    float secondsToStart = -1;  // -1 once passed
    float secondsToEnd = -1;    // -1 once passed
    std::string teaserNotificationHoursBefore, teaserNotificationLocalizationId;
    int32_t teaserRandomDelay = 0;
    std::string startNotificationHour, startNotificationLocalizationId;
    int32_t startRandomDelay = 0;
    std::string reminderNotificationHour, reminderNotificationDayOfWeek;
    int32_t reminderNotificationMinTier = 0, reminderNotificationMaxTier = 0;
    std::string reminderNotificationLocalizationId;
    int32_t reminderRandomDelay = 0;
  };

  struct ClubLeagueConfig {
    int32_t afterEndNotificationHour = 0;
    int32_t beforeEndNotificationHour = 0;
    int32_t notificationRandomDelay = 0;
  };

  struct Hooks {
    std::function<std::string(const std::string&)> localize;
    // The notification title from the settings; empty keeps the current one.
    std::function<std::string()> productName;
    std::function<bool()> isClubMember;
    std::function<bool()> gameControllerExists;
    std::function<bool()> sessionReady;
    // Seconds until each feature's next free turn; none when not applicable.
    std::function<std::optional<float>()> freeCoinsSeconds;
    std::function<std::optional<float>()> luckyShotSeconds;
    std::function<std::optional<float>()> trickshotsSeconds;
    std::function<std::optional<float>()> dailySpinSeconds;
    std::function<std::optional<float>()> welcomeBonusSeconds;
    std::function<std::optional<std::vector<PromoNotification>>()> promotions;
    std::function<std::optional<CareerState>()> career;
    std::function<std::optional<float>()> timedBagSeconds;
    // None when there is no special-events manager.
    std::function<std::optional<SpecialEvents>()> specialEvents;
    // None when there is no season pass manager.
    std::function<std::optional<SeasonPassReminders>()> seasonPass;
    // The season title's text id from the season's bundle, once it is loaded;
    // until then the asking component is told through OnSeasonRamDataLoaded.
    std::function<std::optional<std::string>(ReroraLocalNotifications& asking)> seasonTitleId;
    std::function<void(ReroraLocalNotifications& listener)> stopWaitingForSeasonBundle;
    std::function<std::vector<LocalNotificationConfigurationData>()> configurationRows;
    std::function<int32_t()> playerLevel;
    std::function<std::optional<ClubLeagueConfig>()> clubLeague;
    // The signed-in player's id when the player data is ready, else "".
    std::function<std::string()> userId;
    // Told once per pass: how many reminders, and the first one.
    std::function<void(size_t count, const std::string& firstTextKey, int32_t firstDelay)> passEnded;
  };
  static Hooks& hooks();

  static inline const std::vector<int32_t> genericNotificationsScheduledDays{1, 3, 7};

  class ReroraLocalNotificationListener : public Vel_LocalNotifications::LocalNotificationsManagerListener {
   public:
    void OnSchedulingBegin() override;
    void OnNotificationScheduled(const std::string& messageId, const std::string& notificationString,
                                 int32_t secondsDelay) override;
    void OnSchedulingEnd() override;
    std::vector<LocalNotificationsPersistence::Notification> notifications;
  };

  void Awake() override;
  void OnDestroy() override;
  // The season's bundle arrived: its reminders are scheduled now, outside any pass.
  void OnSeasonRamDataLoaded();

  // The evening rule: a reminder due in the quiet hours moves to just before them.
  int32_t GetNotifTimeCheckingProhibitedZone(int32_t notifSecs, int32_t addHoursToNow);
  static platform::DateTime GetNextWeekday(platform::DateTime start, platform::DayOfWeek day);
  std::string GenerateGenericMessageString(const std::string& configNotificationTextId,
                                           const std::string& genericTextId, const std::string& textToReplace) const;
  std::string GenerateGenericMessageStringSpecialEvent(const std::string& genericTextId,
                                                       const std::string& textToReplace) const {
    return GenerateGenericMessageString("", genericTextId, textToReplace);
  }
  // The career delay before the evening rule, from the seconds left of infinite matches.
  static int32_t AdjustInfiniteMatchesSeconds(int32_t secondsLeft);

  // Message ids and text keys of the text lists.
  struct TextEntry {
    const char* id;
    const char* key;
  };

 protected:
  void ScheduleGameNotifications() override;

 private:
  std::string Localize(const std::string& key) const;
  std::vector<notification_data> Texts(const std::vector<TextEntry>& entries) const;
  // A failing reminder is logged; the rest of the pass goes on.
  void Guarded(const char* what, const std::function<void()>& step);
  void ScheduleSeconds(const std::vector<TextEntry>& entries, const std::function<std::optional<float>()>& hook);
  void SchedulePromotions();
  void ScheduleCareer();
  void ScheduleConfiguration();
  void ScheduleClubLeague();
  void ScheduleSpecialEvents();
  void ScheduleSeasonPass();
  void ScheduleSpecialEventStart(const SpecialEventReminder& event);
  void ScheduleSpecialEventEnd(const SpecialEventReminder& event);
  int32_t CeilSecondsTo(const platform::DateTime& due) const;

  ReroraLocalNotificationListener recordListener_;
};
