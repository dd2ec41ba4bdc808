// The shipped client going to the background and back: the pause schedules
// the reminders out of the night and keeps their record, the resume cancels
// them, and the next run by another player drops the first player's record.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "config/records/SpecialEventDescription.h"
#include "events/ActiveEventState.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/notifications/ReroraLocalNotifications.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/SeasonPassAnswers.h"
#include "testing/SpecialEventsTestSupport.h"

namespace reminders_journey {

using freekick::testing::ClientFixture;
using platform::DateTime;
using Bridge = LocalNotificationsBindings;
using Record = LocalNotificationsPersistence;

DateTime OnMarch(int day, int hour, int minute, int second = 0) {
  return DateTime(2026, 3, day, hour, minute, second, platform::DateTimeKind::Local);
}

class RemindersJourneyTest : public ClientFixture {
 protected:
  void UseDeviceClock() {
    Vel_LocalNotifications::LocalNotificationsManager::SetLocalClock([this] { return deviceNow; });
  }
  bool PlayerReady() {
    return RunUntil([] {
      const PlayerData* player = PlayerData::Instance();
      return SessionOpen() && player != nullptr && player->dataPlayerReady && player->userData.level() > 0 && Record::IsDataReady();
    });
  }
  const Bridge::Scheduled* Pending(const std::string& id) const {
    for (const Bridge::Scheduled& entry : Bridge::Pending())
      if (entry.messageId == id) return &entry;
    return nullptr;
  }
  bool JourneyHasReminders() const {
    const freekick::app::JourneyLog* journey = Journey();
    if (journey == nullptr) return false;
    for (const std::string& step : journey->Steps())
      if (step.rfind("reminders scheduled: ", 0) == 0 && step.find(", first notif_generic_1 in ") != std::string::npos)
        return true;
    return false;
  }

  // A player in a running season whose art is packaged but not loaded yet.
  void StartInARunningSeason(const std::string& user, const std::string& token) {
    freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_SeasonPass",
                                                  freekick::testing::BundlePacker::PackagedCategory("Linux_SeasonPass"));
    ReturningGuest(user, token, 12);
    auto season = std::make_shared<freekick::testing::SeasonPassAnswers>();
    peer_->SetResponder([season](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
        return;
      }
      season->Answer(request, replies);
    });
    deviceNow = OnMarch(2, 12, 0);  // a Monday
    ASSERT_TRUE(StartClient());
    UseDeviceClock();
    ASSERT_TRUE(PlayerReady());
    ASSERT_TRUE(RunUntil([] {
      const CorvellSeasonPassManager* s = CorvellSeasonPassManager::Get();
      return s != nullptr && s->State == RYSeasonPass::SeasonManager::SeasonState::ACTIVE;
    }));
    ReroraLocalNotifications* reminders = engine::FindObjectOfType<ReroraLocalNotifications>();
    ASSERT_NE(reminders, nullptr);
    reminders->SeedRandom(3);
  }

  DateTime deviceNow = OnMarch(2, 23, 10);
};

TEST_F(RemindersJourneyTest, ANightPauseMovesRemindersToTheMorningResumeCancelsAndAnotherPlayerStartsAfresh) {
  ReturningGuest("u-remind-1", "remind-token-1", 12);
  ASSERT_TRUE(StartClient());
  UseDeviceClock();
  ASSERT_TRUE(PlayerReady());

  engine().ApplicationPause(true);
  const Bridge::Scheduled* tomorrow = Pending("reminder_1");
  ASSERT_NE(tomorrow, nullptr);
  const DateTime firstDue = deviceNow.AddSeconds(tomorrow->delay);
  EXPECT_GE(firstDue, OnMarch(4, 7, 0));
  EXPECT_LE(firstDue, OnMarch(4, 7, 29, 59));
  const Bridge::Scheduled* inThreeDays = Pending("reminder_3");
  ASSERT_NE(inThreeDays, nullptr);
  EXPECT_GE(deviceNow.AddSeconds(inThreeDays->delay), OnMarch(6, 7, 30));
  EXPECT_LE(deviceNow.AddSeconds(inThreeDays->delay), OnMarch(6, 7, 59, 59));
  EXPECT_EQ(tomorrow->group, "reminders");
  EXPECT_EQ(tomorrow->title, "Freekick");
  EXPECT_EQ(tomorrow->text, "Your next free kick is waiting. Come back and score!");
  // The configured row for players of levels 3 to 40, its name in place of both signs.
  const Bridge::Scheduled* cup = Pending("spring_cup_a") != nullptr ? Pending("spring_cup_a") : Pending("spring_cup_b");
  ASSERT_NE(cup, nullptr);
  EXPECT_EQ(cup->text, "The Spring Cup starts today. Are you ready for the Spring Cup?");
  EXPECT_TRUE(JourneyHasReminders());
  EXPECT_EQ(Record::UserId(), "u-remind-1");
  const std::string stored = RYPlayerPref::PlayerPrefWrapper::GetSharedString("ppk_lnp", "");
  EXPECT_NE(stored.find("{\"userId\":\"u-remind-1\",\"notifications\":[{\"messageId\":\"reminder_1\""),
            std::string::npos);

  engine().ApplicationPause(false);
  EXPECT_TRUE(Bridge::Pending().empty());

  // Two days on, the first reminder came due: it stays in the record beside the new pass.
  deviceNow = OnMarch(5, 12, 0);
  engine().ApplicationPause(true);
  const int64_t cameDue = Record::Seconds(firstDue);
  bool kept = false;
  for (const Record::Notification& entry : Record::Notifications())
    kept = kept || (entry.MessageId == "reminder_1" && entry.ScheduleTimestamp == cameDue);
  EXPECT_TRUE(kept);
  engine().ApplicationPause(false);

  // Another player on the same device: the first player's entries go.
  ReturningGuest("u-remind-2", "remind-token-2", 1);
  ASSERT_TRUE(RestartClient());
  UseDeviceClock();
  ASSERT_TRUE(PlayerReady());
  engine().ApplicationQuit();
  EXPECT_EQ(Record::UserId(), "u-remind-2");
  for (const Record::Notification& entry : Record::Notifications())
    EXPECT_NE(entry.ScheduleTimestamp, cameDue) << entry.MessageId;
  // Level 1 is below the configured row's levels.
  EXPECT_EQ(Pending("spring_cup_a"), nullptr);
  EXPECT_EQ(Pending("spring_cup_b"), nullptr);
}

TEST_F(RemindersJourneyTest, ADaytimePauseRemindsOfEachFeatureThatHasSomethingComing) {
  deviceNow = OnMarch(2, 12, 0);
  CompleteSessionPlayer(
      12,
      [](protocol::session_state& session) {
        protocol::career_status_data* career = session.mutable_career_status();
        career->set_lives(3);
        career->set_max_lives(5);
        career->set_secs_to_next_free_life(600);
        career->set_secs_to_infinite_match_end(-1);
        session.mutable_welcome_bonus_data()->set_type(1);
        session.mutable_welcome_bonus_data()->set_seconds_to_next_bonus(7200);
      },
      {});
  ASSERT_TRUE(StartClient());
  UseDeviceClock();
  ASSERT_TRUE(PlayerReady());

  engine().ApplicationPause(true);
  // Each countdown has run a little since the session arrived.
  const auto expectDueWithin = [](const Bridge::Scheduled* entry, int32_t reported, const char* what) {
    ASSERT_NE(entry, nullptr) << what;
    EXPECT_LE(entry->delay, reported) << what;
    EXPECT_GT(entry->delay, reported - 120) << what;
    EXPECT_EQ(entry->group, "reminders") << what;
  };
  const Bridge::Scheduled* coins = Pending("free_coins_1");
  if (coins == nullptr) coins = Pending("free_coins_2");
  if (coins == nullptr) coins = Pending("free_coins_3");
  expectDueWithin(coins, freekick::testing::kSampleFreeCoinsDueSeconds, "free coins");
  // No street tricks on offer: the wheel's free spin instead.
  EXPECT_EQ(Pending("street_tricks"), nullptr);
  expectDueWithin(Pending("daily_spin"), 3600, "daily spin");
  expectDueWithin(Pending("welcome_bonus"), 7200, "welcome bonus");
  // The next life in 600 s, the last of the two missing one refill (7200 s) later.
  expectDueWithin(Pending("career_full_matches"), 600 + 7200, "career lives");
  EXPECT_EQ(Pending("career_full_matches")->text, "Your career matches are full. Play on!");
  EXPECT_EQ(Pending("career_infinite_matches"), nullptr);
  // Not in a club: the plain come-back reminders and no league ones.
  EXPECT_NE(Pending("reminder_1"), nullptr);
  EXPECT_EQ(Pending("notif_club_league_after"), nullptr);
  engine().ApplicationPause(false);
  EXPECT_TRUE(Bridge::Pending().empty());
}

TEST_F(RemindersJourneyTest, AnOngoingEventIsRemindedOfItsEndAndOfTheDayAfter) {
  deviceNow = OnMarch(2, 12, 0);
  ReturningGuest("u-remind-3", "remind-token-3", 12);
  ASSERT_TRUE(StartClient());
  UseDeviceClock();
  ASSERT_TRUE(PlayerReady());
  // An event running for another hour, named in the texts.
  SpecialEventsManager* events = freekick::testing::SetTestEvent("remind_view");
  ASSERT_NE(events, nullptr);
  const std::shared_ptr<ActiveEventState> running = events->GetActiveEvent(true);
  ASSERT_NE(running, nullptr);
  auto description = std::dynamic_pointer_cast<CustomSpecialEventDescription>(running->thisEvent);
  ASSERT_NE(description, nullptr);
  description->nameId = "notif_spring_cup_name";
  description->hasEndPushNotif = description->hasAfterEndPushNotif = true;
  description->beforeEndNotifHours = 0;
  description->afterEndNotifHours = 1;

  engine().ApplicationPause(true);
  const Bridge::Scheduled* ending = Pending("cup_event_before_end");
  ASSERT_NE(ending, nullptr);
  EXPECT_LE(ending->delay, 3600);
  EXPECT_GT(ending->delay, 3500);
  EXPECT_EQ(ending->text, "The Spring Cup ends soon. Play your last matches!");
  const Bridge::Scheduled* over = Pending("cup_event_after_end");
  ASSERT_NE(over, nullptr);
  EXPECT_NEAR(over->delay - ending->delay, 3600, 1);
  EXPECT_EQ(over->text, "The Spring Cup is over. Come and see how you did!");
  // A custom event has no start reminder.
  EXPECT_EQ(Pending("cup_event_start"), nullptr);
  engine().ApplicationPause(false);
}

TEST_F(RemindersJourneyTest, ARunningSeasonRemindsOnItsConfiguredWeekdayOnceItsArtIsIn) {
  StartInARunningSeason("u-remind-4", "remind-token-4");
  if (HasFatalFailure()) return;

  engine().ApplicationPause(true);
  // The season's art is asked for by the pass; its reminders follow when it is in.
  ASSERT_TRUE(RunUntil([this] { return Pending("notif_seasonpass_reminder_0") != nullptr; }, 600));
  const Bridge::Scheduled* first = Pending("notif_seasonpass_reminder_0");
  // Saturdays at 19:00, up to three hours later.
  EXPECT_GE(deviceNow.AddSeconds(first->delay), OnMarch(7, 19, 0));
  EXPECT_LE(deviceNow.AddSeconds(first->delay), OnMarch(7, 22, 0));
  EXPECT_EQ(first->text, "Prizes are waiting in your season pass.");
  engine().ApplicationPause(false);
  EXPECT_TRUE(Bridge::Pending().empty());
}

TEST_F(RemindersJourneyTest, ASeasonsArtArrivingAfterTwoPausesRemindsOnce) {
  StartInARunningSeason("u-remind-5", "remind-token-5");
  if (HasFatalFailure()) return;
  // Back and away again before the art is in: both passes found it missing.
  engine().ApplicationPause(true);
  engine().ApplicationPause(false);
  engine().ApplicationPause(true);
  ASSERT_TRUE(RunUntil([this] { return Pending("notif_seasonpass_reminder_0") != nullptr; }, 600));
  RunSeconds(0.5);
  const auto& pending = Bridge::Pending();
  EXPECT_EQ(std::count_if(pending.begin(), pending.end(),
                          [](const Bridge::Scheduled& e) { return e.messageId == "notif_seasonpass_reminder_0"; }),
            1);
  const auto& record = Record::Notifications();
  EXPECT_EQ(std::count_if(record.begin(), record.end(),
                          [](const Record::Notification& e) { return e.MessageId == "notif_seasonpass_reminder_0"; }),
            1);
  engine().ApplicationPause(false);
}

}  // namespace reminders_journey
