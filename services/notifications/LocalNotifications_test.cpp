/*
 * Checks reminder scheduling against a fixed clock: tests set the clock field, fill the static
 * feature hooks, run a pass and read the result from the desktop bridge's pending list. Due times
 * are rebuilt as the clock plus the stored delay, so expectations read as calendar times. The
 * night rules come first, then the events, season, career and configured rows, and at the end the
 * stored record. Tests that save the record start the shared store first, as its loading is pumped
 * by hand.
 */
#include "services/notifications/ReroraLocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "persistence/PlayerPrefWrapper.h"
#include "testing/EngineFixture.h"

namespace local_notifications_test {

using platform::DateTime;
using platform::DateTimeKind;
using RYPlayerPref::PlayerPrefWrapper;
using Bridge = LocalNotificationsBindings;
using Record = LocalNotificationsPersistence;

// Month and year are fixed, so a day number also gives the weekday: 4 is a Wednesday, 6 a Friday,
// 9 the next Monday.
DateTime At(int day, int hour, int minute, int second = 0) {
  // 2026-03-02 is a Monday.
  return DateTime(2026, 3, day, hour, minute, second, DateTimeKind::Local);
}

class LocalNotificationsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The lambda reads the field at each call, so assigning now moves the manager's clock at once.
    Vel_LocalNotifications::LocalNotificationsManager::SetLocalClock([this] { return now; });
    reminders = CreateWith<ReroraLocalNotifications>("LocalNotifications");
    reminders->SeedRandom(7);
    Bridge::Reset();
  }
  // Drives the store's updates by hand: up to 5000 of them with 1 ms sleeps between, so a load
  // that never ends gives false after some seconds instead of hanging the test.
  static bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      PlayerPrefWrapper::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void StartStore() {
    PlayerPrefWrapper::Initialize();
    // Waits for the record, not just the store, because a save before that point would only be
    // held back.
    ASSERT_TRUE(Pump([] { return Record::IsDataReady(); }));
  }
  // The due time of a scheduled reminder on the fixed clock.
  DateTime Due(const Bridge::Scheduled& entry) const { return now.AddSeconds(entry.delay); }

  DateTime now = At(2, 12, 0);
  ReroraLocalNotifications* reminders = nullptr;
};

TEST_F(LocalNotificationsTest, TheMorningRuleMovesNightRemindersIntoHalfHourSlotsFromSeven) {
  struct Case {
    DateTime clock;
    int32_t delay;
    DateTime earliest;
    DateTime latest;
  };
  // The upper bound is 07:29:59 because the first slot draws 0 to 1799 s past 07:00; the 07:00
  // case has no spread because hour 7 is outside the quiet hours and nothing is added.
  const Case cases[] = {
      {At(2, 23, 0), 600, At(3, 7, 0), At(3, 7, 29, 59)},   // 23:10 goes to the next morning
      {At(3, 6, 0), 3540, At(3, 7, 0), At(3, 7, 29, 59)},   // 06:59 goes to the same morning
      {At(3, 6, 0), 3600, At(3, 7, 0), At(3, 7, 0)},        // 07:00 stays
      {At(2, 21, 0), 3600, At(3, 7, 0), At(3, 7, 29, 59)},  // 22:00 is quiet
  };
  for (const Case& c : cases) {
    now = c.clock;
    Bridge::Reset();
    // Sets the count of moved reminders back to 0, so each case lands in the first slot instead of
    // a later one.
    reminders->ClearScheduledNotifications();
    reminders->ScheduleNotificationWithSafeTimeSpan("id", "text", c.delay);
    ASSERT_EQ(Bridge::Pending().size(), 1u);
    const DateTime due = Due(Bridge::Pending()[0]);
    EXPECT_GE(due, c.earliest) << c.clock.ToString();
    EXPECT_LE(due, c.latest) << c.clock.ToString();
    EXPECT_EQ(Bridge::Pending()[0].group, "reminders");
  }
  // A second reminder moved in the same pass takes the next half hour.
  now = At(2, 23, 0);
  reminders->ClearScheduledNotifications();
  reminders->ScheduleNotificationWithSafeTimeSpan("a", "first", 600);
  reminders->ScheduleNotificationWithSafeTimeSpan("b", "second", 900);
  ASSERT_EQ(Bridge::Pending().size(), 2u);
  EXPECT_GE(Due(Bridge::Pending()[1]), At(3, 7, 30));
  EXPECT_LE(Due(Bridge::Pending()[1]), At(3, 7, 59, 59));
  EXPECT_EQ(reminders->NumDelayedNotifications(), 2);
}

// Adding the returned delay to the clock turns each answer into a time of day. A moved reminder
// may fall anywhere from 21:31 to 21:59, and -1 means there is no time left for one.
TEST_F(LocalNotificationsTest, TheEveningRuleKeepsLongRemindersJustBeforeTheQuietHours) {
  now = At(2, 21, 0);
  // A promotion due in 3 h (00:00) moves to 21:31..21:59 today.
  const int32_t promo = reminders->GetNotifTimeCheckingProhibitedZone(3 * 3600, 0);
  EXPECT_GE(now.AddSeconds(promo), At(2, 21, 31));
  EXPECT_LE(now.AddSeconds(promo), At(2, 21, 59));
  // 1859 s landing at 22:20 keeps its time.
  now = At(2, 21, 49, 1);
  // 1859 s after 21:49:01 is 22:20:00, which lies in the quiet hours, yet the delay must come back
  // unchanged.
  EXPECT_EQ(reminders->GetNotifTimeCheckingProhibitedZone(1859, 0), 1859);
  // Due at 05:00 in the night: back to before 22:00 of the evening before.
  now = At(2, 20, 0);
  const int32_t night = reminders->GetNotifTimeCheckingProhibitedZone(9 * 3600, 0);
  EXPECT_GE(now.AddSeconds(night), At(2, 21, 31));
  EXPECT_LE(now.AddSeconds(night), At(2, 21, 59));
  // Already inside the quiet hours with nothing before them: no reminder.
  now = At(2, 23, 0);
  EXPECT_EQ(reminders->GetNotifTimeCheckingProhibitedZone(3600 * 2, 0), -1);
}

// One pass over many hooks at once: answers with time left must give reminders, zero must give
// none, and a throwing hook must cost only its own reminder.
TEST_F(LocalNotificationsTest, APassRemindsOfWhatTheFeaturesAnswerAndSkipsTheRest) {
  auto& h = ReroraLocalNotifications::hooks();
  h.sessionReady = [] { return true; };
  h.gameControllerExists = [] { return true; };
  h.freeCoinsSeconds = [] { return std::optional<float>(120.9f); };
  h.luckyShotSeconds = [] { return std::optional<float>(0.0f); };  // free now: nothing to remind
  h.promotions = [] {
    return std::optional<std::vector<ReroraLocalNotifications::PromoNotification>>(
        {{"42", "promo_text", 1859}, {"43", "promo_text", 0}});
  };
  h.career = [] {
    ReroraLocalNotifications::CareerState state;
    state.infiniteMatchesRunning = true;
    state.infiniteSecondsLeft = 4000;
    return std::optional(state);
  };
  h.timedBagSeconds = [] () -> std::optional<float> { throw std::runtime_error("bag slots unreadable"); };
  h.clubLeague = [] { return std::optional<ReroraLocalNotifications::ClubLeagueConfig>({12, 18, 0}); };
  h.isClubMember = [] { return true; };
  now = At(2, 10, 0);  // a Monday, before the league's hour
  reminders->ScheduleLocalNotifications();

  // Keyed by id for lookup. Reading a missing id with operator[] adds an empty entry with delay 0,
  // so a count check has to come before any read of the same id.
  std::map<std::string, Bridge::Scheduled> byId;
  for (const Bridge::Scheduled& entry : Bridge::Pending()) byId[entry.messageId] = entry;
  EXPECT_EQ(byId.count("reminder_clubs_1"), 1u);
  EXPECT_EQ(byId["reminder_clubs_7"].delay, 7 * 86400);
  // The three delays share out the 120 whole seconds of 120.9; the fraction is dropped.
  EXPECT_EQ(byId["free_coins_1"].delay + byId["free_coins_2"].delay + byId["free_coins_3"].delay, 120);
  EXPECT_EQ(byId.count("lucky_shot"), 0u);
  EXPECT_EQ(byId["promo42"].delay, 1859);
  EXPECT_EQ(byId["promo42"].group, "special_offers");
  EXPECT_EQ(byId.count("promo43"), 0u);
  EXPECT_EQ(byId["career_infinite_matches"].delay, 400);
  // The failing bag reminder did not stop the club league after it.
  EXPECT_EQ(Due(byId["notif_club_league_after"]), At(9, 12, 0));
  // Although the clock stands two hours before this Monday's 12:00, the reminders belong to the
  // next Monday, the 9th, and the evening before it, the 8th at 18:00.
  EXPECT_EQ(Due(byId["notif_club_league_before"]), At(8, 18, 0));
  EXPECT_EQ(byId["reminder_clubs_1"].title, Vel_LocalNotifications::LocalNotificationsManager::ProductName());
}

// Two features give the same 22:20 due time but end differently: the career reminder is moved to
// the morning like a normal one, while the promotion keeps its time.
TEST_F(LocalNotificationsTest, ACareerReminderJustShortOfTheEveningRuleGoesToTheMorningWhileAPromotionKeepsItsTime) {
  auto& h = ReroraLocalNotifications::hooks();
  h.sessionReady = [] { return true; };
  h.career = [] {
    ReroraLocalNotifications::CareerState state;
    state.infiniteMatchesRunning = true;
    state.infiniteSecondsLeft = 2324;  // 80 % of it is 1859 s
    return std::optional(state);
  };
  h.promotions = [] {
    return std::optional<std::vector<ReroraLocalNotifications::PromoNotification>>({{"7", "promo_text", 1859}});
  };
  now = At(2, 21, 49, 1);  // both land at 22:20
  reminders->ScheduleLocalNotifications();

  std::map<std::string, Bridge::Scheduled> byId;
  for (const Bridge::Scheduled& entry : Bridge::Pending()) byId[entry.messageId] = entry;
  ASSERT_EQ(byId.count("career_infinite_matches"), 1u);
  EXPECT_GE(Due(byId["career_infinite_matches"]), At(3, 7, 0));
  EXPECT_LE(Due(byId["career_infinite_matches"]), At(3, 7, 29, 59));
  EXPECT_EQ(byId["career_infinite_matches"].group, "reminders");
  ASSERT_EQ(byId.count("promo7"), 1u);
  EXPECT_EQ(Due(byId["promo7"]), At(2, 22, 20));
}

// A timed event with generic texts, as a test changes it.
ReroraLocalNotifications::SpecialEventReminder TimedEvent() {
  ReroraLocalNotifications::SpecialEventReminder event;
  event.nameId = "cup_name";
  event.hasStartPushNotif = event.hasEndPushNotif = event.hasAfterEndPushNotif = true;
  // An event ending at 13:00 is then reminded of at 11:00 and, with the next line, at 14:00.
  event.beforeEndNotifHours = 2;
  event.afterEndNotifHours = 1;
  return event;
}

// Each row gives a clock, the seconds to the start, a configured time of day and a custom date.
// The time of day is set on the start day, or on the custom date if there is one; where it falls
// before the start, as 10:00 does for a 15:00 start, the next day is taken.
TEST_F(LocalNotificationsTest, AnEventsStartReminderFallsOnItsConfiguredTimeOfDay) {
  auto& h = ReroraLocalNotifications::hooks();
  // The name key gets a readable name and other keys come back with a dollar added, so the text
  // check below shows the name put in the dollar's place.
  h.localize = [](const std::string& key) { return key == "cup_name" ? std::string("Winter Cup") : key + " $"; };
  struct Case {
    DateTime clock;
    float secsToStart;
    std::string startNotifTime;
    std::optional<DateTime> customDate;
    std::optional<DateTime> due;  // none: no reminder
  };
  const Case cases[] = {
      // Starts at 15:00, reminded at 10:00: the day after the start day.
      {At(2, 12, 0), 3 * 3600, "10:00", std::nullopt, At(3, 10, 0)},
      // Starts at 08:00 the next day: 10:00 of that day.
      {At(2, 12, 0), 20 * 3600, "10:00", std::nullopt, At(3, 10, 0)},
      {At(2, 12, 0), 20 * 3600, "10:30:15", std::nullopt, At(3, 10, 30)},
      // A time that does not read keeps the start; no time takes the custom date.
      {At(2, 12, 0), 3 * 3600, "ten:00", std::nullopt, At(2, 15, 0)},
      {At(2, 12, 0), 3 * 3600, "", At(4, 9, 0), At(4, 9, 0)},
      {At(2, 12, 0), 3 * 3600, "11:15", At(4, 9, 0), At(4, 11, 15)},
      // Already passed: nothing.
      {At(2, 12, 0), 3 * 3600, "", At(1, 9, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    now = c.clock;
    Bridge::Reset();
    ReroraLocalNotifications::SpecialEventReminder event = TimedEvent();
    event.notificable = true;
    event.secsToStart = c.secsToStart;
    event.startNotifTime = c.startNotifTime;
    event.startNotifCustomDate = c.customDate;
    // Captured by value, as the hook is still set after this iteration's event is gone.
    h.specialEvents = [event] { return std::optional<ReroraLocalNotifications::SpecialEvents>({event, std::nullopt}); };
    reminders->ScheduleLocalNotifications();
    // Points into the bridge's own list, so it is good only until the next schedule or cancel.
    const Bridge::Scheduled* start = nullptr;
    for (const Bridge::Scheduled& entry : Bridge::Pending())
      if (entry.messageId == "cup_event_start") start = &entry;
    // Presence is compared with the expectation first, so the pointer is read only when both agree
    // there is a reminder.
    ASSERT_EQ(start != nullptr, c.due.has_value()) << c.startNotifTime;
    if (start == nullptr) continue;
    EXPECT_EQ(Due(*start), *c.due) << c.startNotifTime;
    EXPECT_EQ(start->text, "special_event_generic_notif_start Winter Cup");
    EXPECT_EQ(Bridge::Pending().size(), 4u) << "the generic ones and the start alone";
  }
}

// The active event ends 5 h after 08:00, at 13:00, so its reminders fall at 11:00 and 14:00; the
// next event starts 24 h on, at 08:00 on the 3rd.
TEST_F(LocalNotificationsTest, AnOngoingEventRemindsBeforeAndAfterItsEndAndTheNextEventOfItsStart) {
  auto& h = ReroraLocalNotifications::hooks();
  h.localize = [](const std::string& key) { return "[" + key + "]"; };
  ReroraLocalNotifications::SpecialEventReminder active = TimedEvent();
  active.ongoing = true;
  active.secsToEndSession = 5 * 3600;
  // With the generic end text off, the event's own text id must be used; the after-end reminder
  // still takes the generic one.
  active.hasEndPushNotif = false;
  active.endPushTextId = "cup_ends_text";
  ReroraLocalNotifications::SpecialEventReminder next = TimedEvent();
  next.notificable = true;
  next.secsToStart = 24 * 3600;
  next.hasStartPushNotif = false;
  next.startPushTextId = "next_cup_text";
  const auto byId = [this] {
    std::map<std::string, Bridge::Scheduled> out;
    for (const Bridge::Scheduled& entry : Bridge::Pending()) out[entry.messageId] = entry;
    return out;
  };

  now = At(2, 8, 0);
  // Captured by reference, so the changes made to both events further down reach the next pass
  // without setting the hook again.
  h.specialEvents = [&] { return std::optional<ReroraLocalNotifications::SpecialEvents>({active, next}); };
  reminders->ScheduleLocalNotifications();
  auto pending = byId();
  EXPECT_EQ(Due(pending["cup_event_before_end"]), At(2, 11, 0));
  EXPECT_EQ(pending["cup_event_before_end"].text, "[cup_ends_text]");
  EXPECT_EQ(Due(pending["cup_event_after_end"]), At(2, 14, 0));
  EXPECT_EQ(pending["cup_event_after_end"].text, "[special_event_generic_notif_after_end]");
  EXPECT_EQ(Due(pending["cup_event_start"]), At(3, 8, 0));
  EXPECT_EQ(pending["cup_event_start"].text, "[next_cup_text]");

  // A completed event that is not endless: only the after-end one; and the
  // next event is reminded of without an active one. A custom next event has no start.
  active.completed = true;
  Bridge::Reset();
  reminders->ScheduleLocalNotifications();
  pending = byId();
  EXPECT_EQ(pending.count("cup_event_before_end"), 0u);
  EXPECT_EQ(pending.count("cup_event_after_end"), 1u);
  // Being endless outweighs being completed: the before-end reminder is back.
  active.endless = true;
  Bridge::Reset();
  reminders->ScheduleLocalNotifications();
  EXPECT_EQ(byId().count("cup_event_before_end"), 1u);

  h.specialEvents = [&] { return std::optional<ReroraLocalNotifications::SpecialEvents>({std::nullopt, next}); };
  Bridge::Reset();
  reminders->ScheduleLocalNotifications();
  EXPECT_EQ(byId().count("cup_event_start"), 1u);
  next.timedDescription = false;
  Bridge::Reset();
  reminders->ScheduleLocalNotifications();
  EXPECT_EQ(byId().count("cup_event_start"), 0u);

  // An end too close for the early reminder, and one without after-end texts.
  active = TimedEvent();
  active.ongoing = true;
  // One hour is left and the early reminder wants two, so its time has already passed.
  active.secsToEndSession = 3600;
  active.hasAfterEndPushNotif = false;
  h.specialEvents = [&] { return std::optional<ReroraLocalNotifications::SpecialEvents>({active, std::nullopt}); };
  Bridge::Reset();
  reminders->ScheduleLocalNotifications();
  pending = byId();
  EXPECT_EQ(pending.count("cup_event_before_end"), 0u);
  EXPECT_EQ(pending.count("cup_event_after_end"), 0u);
}

TEST_F(LocalNotificationsTest, ASeasonComingSoonIsTeasedAndAnnouncedAtItsConfiguredHours) {
  auto& h = ReroraLocalNotifications::hooks();
  h.gameControllerExists = [] { return true; };
  h.localize = [](const std::string& key) { return "[" + key + "]"; };
  ReroraLocalNotifications::SeasonPassReminders season;
  season.state = 1;
  season.secondsToStart = 2 * 86400;  // Wednesday 12:00
  // A length of time, not a time of day: 24 h 30 min before Wednesday 12:00 is Tuesday 11:30.
  season.teaserNotificationHoursBefore = "24:30";
  season.teaserNotificationLocalizationId = "teaser_text";
  season.startNotificationHour = "10:00";
  season.startNotificationLocalizationId = "start_text";
  h.seasonPass = [&] { return std::optional(season); };
  const auto dueOf = [this](const std::string& id) -> std::optional<DateTime> {
    for (const Bridge::Scheduled& entry : Bridge::Pending())
      if (entry.messageId == id) return Due(entry);
    return std::nullopt;
  };
  now = At(2, 12, 0);
  reminders->ScheduleLocalNotifications();
  EXPECT_EQ(dueOf("notif_seasonpass_teaser"), At(3, 11, 30));
  // The season starts later in its day than 10:00: the day after.
  EXPECT_EQ(dueOf("notif_seasonpass_start"), At(5, 10, 0));
  // An hour that does not read: no teaser, and the start at the season's own start.
  season.teaserNotificationHoursBefore = "one day";
  season.startNotificationHour = "";
  Bridge::Reset();
  reminders->ScheduleLocalNotifications();
  EXPECT_EQ(dueOf("notif_seasonpass_teaser"), std::nullopt);
  EXPECT_EQ(dueOf("notif_seasonpass_start"), At(4, 12, 0));
  // An inactive season: nothing.
  season.state = 0;
  Bridge::Reset();
  reminders->ScheduleLocalNotifications();
  EXPECT_EQ(dueOf("notif_seasonpass_start"), std::nullopt);
}

// Follows the weekly reminders through the wait for the season's bundle: nothing while the title
// is missing, both reminders once it is in and the game is still away, and nothing once the game
// is back.
TEST_F(LocalNotificationsTest, AnActiveSeasonRemindsWeeklyUntilItEndsOnceItsBundleIsIn) {
  auto& h = ReroraLocalNotifications::hooks();
  h.gameControllerExists = [] { return true; };
  h.localize = [](const std::string& key) {
    if (key == "season_reminder_generic_notif") return std::string("Play the $!");
    return key == "title_id" ? std::string("Summer Pass") : key;
  };
  ReroraLocalNotifications::SeasonPassReminders season;
  season.state = 2;
  season.rank = 5;
  season.reminderNotificationMinTier = 1;
  season.reminderNotificationMaxTier = 10;
  season.reminderNotificationHour = "18:30";
  season.reminderNotificationDayOfWeek = "Wednesday";
  // The season ends on the 17th at 12:00, so the 4th and 11th fit and the 18th at 18:30 does not.
  season.secondsToEnd = 15 * 86400;
  h.seasonPass = [&] { return std::optional(season); };
  bool bundleIn = false;
  int32_t asked = 0, stopped = 0;
  h.seasonTitleId = [&](ReroraLocalNotifications& asking) -> std::optional<std::string> {
    EXPECT_EQ(&asking, reminders);
    ++asked;
    return bundleIn ? std::optional<std::string>("title_id") : std::nullopt;
  };
  h.stopWaitingForSeasonBundle = [&](ReroraLocalNotifications&) { ++stopped; };
  const auto seasonReminders = [this] {
    std::vector<std::pair<std::string, DateTime>> out;
    for (const Bridge::Scheduled& entry : Bridge::Pending())
      if (entry.messageId.rfind("notif_seasonpass_reminder_", 0) == 0) out.emplace_back(entry.messageId, Due(entry));
    return out;
  };
  // The record is checked below, and saves are written only after the store has loaded.
  StartStore();
  h.userId = [] { return std::string("u1"); };
  now = At(2, 12, 0);  // a Monday
  // A pause, not a bare pass, puts the manager in the away state; once the game is back, the same
  // bundle callback schedules nothing.
  reminders->OnApplicationPause(true);
  EXPECT_TRUE(seasonReminders().empty()) << "the bundle is not in yet";
  EXPECT_EQ(asked, 1);

  bundleIn = true;
  reminders->OnSeasonRamDataLoaded();
  EXPECT_EQ(stopped, 1);
  // Two Wednesdays before the season ends, the third falls after it.
  EXPECT_EQ(seasonReminders(), (std::vector<std::pair<std::string, DateTime>>{
                                   {"notif_seasonpass_reminder_0", At(4, 18, 30)},
                                   {"notif_seasonpass_reminder_1", At(11, 18, 30)}}));
  EXPECT_EQ(Bridge::Pending().back().text, "Play the Summer Pass!");
  // Recorded beside the pass's own reminders.
  bool recorded = false;
  for (const Record::Notification& entry : Record::Notifications())
    recorded = recorded || (entry.MessageId == "notif_seasonpass_reminder_1" && entry.ScheduleTimestamp == Record::Seconds(At(11, 18, 30)));
  EXPECT_TRUE(recorded);
  // Three generic reminders of the pass plus the two weekly ones.
  EXPECT_EQ(Record::Notifications().size(), 5u);
  // A bundle in after the game is back schedules nothing until the next pause.
  reminders->OnApplicationPause(false);
  reminders->OnSeasonRamDataLoaded();
  EXPECT_TRUE(Bridge::Pending().empty());

  // Without a readable hour or day: Fridays at 17:00.
  season.reminderNotificationHour = "late";
  season.reminderNotificationDayOfWeek = "Someday";
  Bridge::Reset();
  reminders->ScheduleLocalNotifications();
  ASSERT_FALSE(seasonReminders().empty());
  EXPECT_EQ(seasonReminders()[0].second, At(6, 17, 0));
  // A rank outside the reminded tiers: none.
  season.rank = 11;
  Bridge::Reset();
  reminders->ScheduleLocalNotifications();
  EXPECT_TRUE(seasonReminders().empty());
}

// The cases stand on both sides of 300: 300 gives -1, while 301 gives 80 % of itself cut to whole
// seconds, 240. In the same way 1000 gives 800, but 4000 falls under another rule and gives 400.
TEST_F(LocalNotificationsTest, InfiniteMatchesLeftGiveTheCareerDelay) {
  const std::pair<int32_t, int32_t> cases[] = {{4000, 400}, {1000, 800}, {300, -1}, {301, 240}, {0, 0}, {-1, -1}};
  for (auto [left, delay] : cases) EXPECT_EQ(ReroraLocalNotifications::AdjustInfiniteMatchesSeconds(left), delay) << left;
}

TEST_F(LocalNotificationsTest, ConfiguredRowsRespectLevelsDatesAndReplaceEveryDollar) {
  auto& h = ReroraLocalNotifications::hooks();
  // Two dollars in one text show that each is replaced, not just the first.
  h.localize = [](const std::string& key) { return key == "cfg_text" ? std::string("$ and $ again") : "[" + key + "]"; };
  h.playerLevel = [] { return 5; };
  ReroraLocalNotifications::LocalNotificationConfigurationData dated;
  dated.ids = {"cfg_a"};
  dated.localizationIds = {"cfg_text"};
  dated.replaceableLocalizationId = "cup";
  dated.date = At(3, 12, 0);
  ReroraLocalNotifications::LocalNotificationConfigurationData tooHigh = dated;
  tooHigh.ids = {"cfg_b"};
  // One above the level of 5 that the hook answers, so this row must be left out.
  tooHigh.playerMinLevel = 6;
  ReroraLocalNotifications::LocalNotificationConfigurationData past = dated;
  past.ids = {"cfg_c"};
  past.date = At(1, 12, 0);
  // Beyond the device's 32-bit delay (some 68 years): refused, not wrapped around.
  ReroraLocalNotifications::LocalNotificationConfigurationData farAhead = dated;
  farAhead.ids = {"cfg_d"};
  // 100 years of 365 days are 3153600000 s, above the 2147483520 s limit.
  farAhead.date = At(3, 12, 0).AddDays(365.0 * 100);
  h.configurationRows = [=] { return std::vector{dated, tooHigh, past, farAhead}; };
  reminders->ScheduleLocalNotifications();
  std::vector<std::string> configured;
  for (const Bridge::Scheduled& entry : Bridge::Pending())
    if (entry.messageId.rfind("cfg_", 0) == 0) configured.push_back(entry.messageId + ":" + entry.text);
  EXPECT_EQ(configured, (std::vector<std::string>{"cfg_a:[cup] and [cup] again"}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "beyond what the device schedules"));
}

TEST_F(LocalNotificationsTest, ResumeCancelsEverythingAndAReminderTooSoonIsNotRecorded) {
  StartStore();
  reminders->OnApplicationPause(true);
  EXPECT_EQ(Bridge::Pending().size(), 3u);
  // A reminder dropped by the device (delay below 1 s) is not in the record.
  now = At(2, 12, 0);
  // A delay of 0 gets past the check for negative values and stops at the one for less than 1 s,
  // before the bridge or the listener is told.
  reminders->ScheduleNotificationWithSafeTimeSpan("too_soon", "text", 0);
  EXPECT_EQ(Bridge::Pending().size(), 3u);
  ReroraLocalNotifications::ReroraLocalNotificationListener* listener =
      dynamic_cast<ReroraLocalNotifications::ReroraLocalNotificationListener*>(reminders->Listener());
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->notifications.size(), 3u);
  reminders->OnApplicationPause(false);
  EXPECT_TRUE(Bridge::Pending().empty());
  EXPECT_EQ(reminders->NumDelayedNotifications(), 0);
}

TEST_F(LocalNotificationsTest, TheMorningOffsetSpreadsOverItsHalfHourAndNeverReachesTheNext) {
  // Over many passes the random seconds must be added (not every reminder at
  // 07:00:00), cover both halves of the slot and stay below 1800.
  now = At(2, 23, 0);
  // Both start outside the range the offsets can take, so the first sample replaces each.
  int64_t lowest = 1800;
  int64_t highest = -1;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    reminders->SeedRandom(seed);
    Bridge::Reset();
    // Without this the count would grow with each seed and move the reminder into a later slot.
    reminders->ClearScheduledNotifications();
    reminders->ScheduleNotificationWithSafeTimeSpan("a", "t", 600);
    ASSERT_EQ(Bridge::Pending().size(), 1u);
    const int64_t offset = Bridge::Pending()[0].delay - (8 * 3600);  // 23:00 to 07:00 is eight hours
    ASSERT_GE(offset, 0) << seed;
    ASSERT_LT(offset, 1800) << seed;
    lowest = std::min(lowest, offset);
    highest = std::max(highest, offset);
  }
  EXPECT_LT(lowest, 900);
  EXPECT_GE(highest, 900);
}

// Each save drops the entries still ahead, keeps the passed ones of the same user and adds its own
// list.
TEST_F(LocalNotificationsTest, TheRecordKeepsPassedEntriesOfTheSameUserAndDropsAnotherUsers) {
  StartStore();
  const int64_t t = Record::Seconds(now);
  Record::SaveWaitReady("u1", {{"old", t - 10}, {"ahead", t + 100}});
  // The entry 10 s in the past stays; the one 100 s ahead is dropped in favour of the new list.
  Record::SaveWaitReady("u1", {{"new", t + 200}});
  EXPECT_EQ(Record::Notifications(), (std::vector<Record::Notification>{{"old", t - 10}, {"new", t + 200}}));
  // An unknown user keeps the stored user's passed entries.
  Record::SaveWaitReady("", {});
  EXPECT_EQ(Record::Notifications(), (std::vector<Record::Notification>{{"old", t - 10}}));
  Record::SaveWaitReady("u2", {{"other", t + 5}});
  // The stored user changes only when a save names one, and for a different user the old entries
  // go, passed or not.
  EXPECT_EQ(Record::UserId(), "u2");
  EXPECT_EQ(Record::Notifications(), (std::vector<Record::Notification>{{"other", t + 5}}));
  // The exact text relies on the key order being kept: user id first, then the entries.
  EXPECT_EQ(PlayerPrefWrapper::GetSharedString("ppk_lnp", ""),
            "{\"userId\":\"u2\",\"notifications\":[{\"messageId\":\"other\",\"scheduleTimestamp\":" +
                std::to_string(t + 5) + "}]}");
}

TEST_F(LocalNotificationsTest, UnreadableRecordsReadEmpty) {
  // Each text fails for a different reason: it does not parse, it is not an object, the user id is
  // a number, a timestamp is a string, or a timestamp has a fraction.
  const char* texts[] = {"not json", "[]", "{\"userId\":3,\"notifications\":[]}",
                         "{\"userId\":\"u\",\"notifications\":[{\"messageId\":\"a\",\"scheduleTimestamp\":\"x\"}]}",
                         "{\"userId\":\"u\",\"notifications\":[{\"messageId\":\"a\",\"scheduleTimestamp\":1.5}]}"};
  for (const char* text : texts) {
    // Stale values go in so the test can see that a failed read clears both outputs.
    std::string user = "stale";
    std::vector<Record::Notification> list{{"stale", 1}};
    EXPECT_FALSE(Record::FromJson(text, user, list)) << text;
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(user.empty());
  }
}

TEST_F(LocalNotificationsTest, ASaveAskedBeforeTheStoreLoadsRunsOnLoadAndOverwritesAnUnreadableRecord) {
  PlayerPrefWrapper::Initialize();
  ASSERT_TRUE(Pump([] { return PlayerPrefWrapper::IsInitialized(); }));
  PlayerPrefWrapper::SaveSharedString("ppk_lnp", "{broken");
  // Puts the record back to not loaded while the store stays loaded, so the save below is held and
  // Initialize can load at once.
  Record::Reset();
  Record::SaveWaitReady("u1", {{"x", Record::Seconds(now) + 50}});
  EXPECT_FALSE(Record::IsDataReady());
  Record::Initialize();
  ASSERT_TRUE(Record::IsDataReady());
  // Load finds the broken text, starts empty and then runs the held save, which overwrites it.
  EXPECT_EQ(Record::UserId(), "u1");
  EXPECT_NE(PlayerPrefWrapper::GetSharedString("ppk_lnp", "").find("\"messageId\":\"x\""), std::string::npos);
}

}  // namespace local_notifications_test
