#pragma once
// The game's reminders: what each feature wants to remind the player of when
// the game goes away. Features answer through hooks the app binds; a feature
// whose hook is unbound (or whose manager is absent) is skipped.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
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
    FK_HOOKS_OF("ReroraLocalNotifications::Hooks", Quillon::Core::Area::kConsents);
    FK_HOOK(localize, std::string(const std::string&));
    // The notification title from the settings; empty keeps the current one.
    FK_HOOK(productName, std::string());
    FK_HOOK(isClubMember, bool());
    FK_HOOK(gameControllerExists, bool());
    FK_HOOK(sessionReady, bool());
    // Seconds until each feature's next free turn; none when not applicable.
    FK_HOOK(freeCoinsSeconds, std::optional<float>());
    FK_HOOK(luckyShotSeconds, std::optional<float>());
    FK_HOOK(trickshotsSeconds, std::optional<float>());
    FK_HOOK(dailySpinSeconds, std::optional<float>());
    FK_HOOK(welcomeBonusSeconds, std::optional<float>());
    FK_HOOK(promotions, std::optional<std::vector<PromoNotification>>());
    FK_HOOK(career, std::optional<CareerState>());
    FK_HOOK(timedBagSeconds, std::optional<float>());
    // None when there is no special-events manager.
    FK_HOOK(specialEvents, std::optional<SpecialEvents>());
    // None when there is no season pass manager.
    FK_HOOK(seasonPass, std::optional<SeasonPassReminders>());
    // The season title's text id from the season's bundle, once it is loaded;
    // until then the asking component is told through OnSeasonRamDataLoaded.
    FK_HOOK(seasonTitleId, std::optional<std::string>(ReroraLocalNotifications& asking));
    FK_HOOK(stopWaitingForSeasonBundle, void(ReroraLocalNotifications& listener));
    FK_HOOK(configurationRows, std::vector<LocalNotificationConfigurationData>());
    FK_HOOK(playerLevel, int32_t());
    FK_HOOK(clubLeague, std::optional<ClubLeagueConfig>());
    // The signed-in player's id when the player data is ready, else "".
    FK_HOOK(userId, std::string());
    // Told once per pass: how many reminders, and the first one.
    FK_HOOK(passEnded, void(size_t count, const std::string& firstTextKey, int32_t firstDelay));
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
