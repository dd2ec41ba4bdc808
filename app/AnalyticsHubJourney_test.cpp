// The analytics hub through the shipped client's start-up, against the
// loopback game server and an HTTPS collector: the reminders that came due
// while the game was away, an install attribution that beat the session, and
// a leaderboard visit cut short by a kill, each read back at the collector.

#include <algorithm>
#include <filesystem>
#include <regex>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "analytics/HalvardFill.h"
#include "analytics/ReroraAdjust.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "engine/SystemInfo.h"
#include "persistence/PlayerData.h"
#include "persistence/Json.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/DateTime.h"
#include "platform/DesktopMobileAnalyticsSdk.h"
#include "services/notifications/LocalNotifications.h"
#include "testing/CollectorClientFixture.h"
#include "testing/CollectorAnswers.h"
#include "testing/ManualCollectorScheduler.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace analytics_hub_journey {

using freekick::testing::CollectorClientFixture;
using freekick::testing::CollectorAnswers;
using freekick::testing::HttpTestHost;
using freekick::testing::RecordedHttpRequest;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Record = LocalNotificationsPersistence;

// Runs the client against a game server and a collector, then reads the posted bodies, the
// player's preferences and the calls made to the mobile analytics SDK. Each test calls Start and
// AtTheMainPage before it looks for session events, because those are queued once the server has
// stated the session. Delivered fires the manual scheduler until a batch arrives; Posts and
// EventAsReceived then search the recorded bodies. A test that calls Restart hands the scheduler
// over again before the next Start.
class AnalyticsHubJourneyTest : public CollectorClientFixture {
 protected:
  // Names ClientFixture rather than the direct base, so a SetUp in CollectorClientFixture would
  // not run. The session id 5151 set here is the one expected in the batch header later.
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-hub", "hub-token", 12, [](protocol::session_state& data) { data.set_session_id(5151); });
    ServeCollector("hub");
    // The clock reads the member at every call, so reminders are judged against the test's fixed
    // time, not the machine's.
    Vel_LocalNotifications::LocalNotificationsManager::SetLocalClock([this] { return deviceNow; });
  }

  // The reminder record must be ready too, since the first test writes reminders as soon as this
  // returns.
  bool AtTheMainPage() {
    return RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden") && Record::IsDataReady(); });
  }
  // Sends what waits in the queue and waits for it at the collector.
  bool Delivered(const std::string& type) {
    // Each pass looks before it fires, so nothing more is fired once the batch is there. The
    // result of Fire is ignored; the next pass simply tries again.
    return RunUntil([&] {
      if (!Posts(type).empty()) return true;
      scheduler_->Fire();
      return false;
    });
  }
  std::vector<std::string> Posts(const std::string& type) const {
    std::vector<std::string> found;
    for (const RecordedHttpRequest& post : collector_->Posts()) {
      // The quotes, colon and bracket tie the match to an event array, so the same word inside a
      // value does not count. One body can hold several types and is then found under each.
      if (post.body.find("\"" + type + "\":[") != std::string::npos) found.push_back(post.body);
    }
    return found;
  }
  // One event's object exactly as the collector received it, the clock's
  // stamps and the event's age aside.
  std::string EventAsReceived(const std::string& type) const {
    for (const std::string& post : Posts(type)) {
      // A stamp such as "timestamp":123 becomes "timestamp":T, which makes the text comparable
      // between runs but no longer valid JSON.
      const std::string body = std::regex_replace(std::regex_replace(post, std::regex("\"timestamp\":[0-9]+"), "\"timestamp\":T"),
                                                  std::regex("\"event_age\":[0-9]+"), "\"event_age\":A");
      // The pattern stops at the first closing brace, so it fits only an array with a single flat
      // object. With two events of the type in one batch there is no match and the next post is
      // tried.
      std::smatch event;
      if (std::regex_search(body, event, std::regex("\"" + type + "\":\\[\\{[^}]*\\}\\]"))) return event.str();
    }
    return {};
  }
  // The player's value for `key` as the store's files hold it now, read from the disk.
  static std::optional<int64_t> UserValueOnDisk(const std::string& key) {
    const std::string folder = Prefs::UserPathComponent(Prefs::CurrentUserId());
    // Keys may lie in any of the numbered files, so each is tried in turn. A file that cannot be
    // opened reads as empty text, and one that does not parse is skipped.
    for (int32_t i = 0; i < Prefs::maxFileCount; ++i) {
      const std::filesystem::path file = std::filesystem::path(Prefs::rootPath()) / Prefs::userPrefDirectoryName / folder /
                                         (Prefs::filePrefix + folder + "_" + std::to_string(i) + Prefs::fileExtension);
      std::ifstream in(file, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::optional<RYPlayerPref::Json::Table> table = RYPlayerPref::Json::Deserialize(text);
      const RYPlayerPref::Json::Value* value = table ? table->Find(key) : nullptr;
      if (value == nullptr) continue;
      // The parsed number may be held in either width. Any other type counts as not found here,
      // and the search moves on to the next file.
      if (const auto* v = value->TryAs<int64_t>()) return *v;
      if (const auto* v = value->TryAs<int32_t>()) return *v;
    }
    return std::nullopt;
  }
  bool SavedToDisk() {
    // Compares the last save that ended with the saves begun: with three begun and the second the
    // last to end, the wait goes on.
    return RunUntil([] { return Prefs::LastUserSaveEnded() >= Prefs::UserSavesBegun() && !Prefs::isSavingUserData(); });
  }

  // Standing still at noon keeps the seconds exact: a reminder due 60 seconds earlier is reported
  // as 60 however long the run takes.
  platform::DateTime deviceNow = platform::DateTime(2026, 3, 2, 12, 0, 0, platform::DateTimeKind::Local);
};

// Spans two runs: the first leaves reminders and an unfinished visit on disk, the second has to
// report them together with the attribution.
TEST_F(AnalyticsHubJourneyTest, DueRemindersAnEarlyAttributionAndAKilledLeaderboardVisitReachTheCollector) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(AtTheMainPage());
  ASSERT_TRUE(Reached("analytics hub: session stamped, queued client_init"));

  // A reminder that came due a minute ago, one due exactly now and one still ahead.
  const int64_t now = Record::Seconds(deviceNow);
  // Stored under the guest's own id from SetUp. Only notif_due is expected at the collector, so a
  // reminder due at this very second does not count as past.
  Record::SaveWaitReady("u-hub", {{"notif_due", now - 60}, {"notif_now", now}, {"notif_ahead", now + 3600}});

  UIRoot::ShowLeaderboard();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }));
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->LastPage(), "LeaderboardPage");
  // Without a started visit the pause would have nothing to save, and the checks after it would
  // fail for the wrong reason.
  ASSERT_TRUE(hub->leaderboardData.IsVisitStarted());
  RunSeconds(7.0);
  // A save of the player's store still runs when the visit saves in the pause.
  Prefs::SaveInt("HubJourney_BeforePause", 1);
  Prefs::SaveUserData();
  // If the first save had already ended, the pause would not meet a running save and the overlap
  // would go untested.
  ASSERT_TRUE(Prefs::isSavingUserData());
  engine().ApplicationPause(true);
  EXPECT_EQ(Prefs::GetInt("LeaderboardAnalytics_SendEvent", 0), 1);
  // The seven seconds run above, as whole seconds.
  EXPECT_EQ(Prefs::GetInt("LeaderboardAnalytics_Duration", 0), 7);
  // The test does not fix the section's name; it keeps the value to compare with the event sent
  // after the restart.
  const std::string section = Prefs::GetString("LeaderboardAnalytics_Section", "");
  EXPECT_FALSE(section.empty());
  // Killed in the background: no frame runs after the pause, and both saves are on disk.
  EXPECT_EQ(UserValueOnDisk("HubJourney_BeforePause"), 1);
  EXPECT_EQ(UserValueOnDisk("LeaderboardAnalytics_SendEvent"), 1);
  EXPECT_EQ(UserValueOnDisk("LeaderboardAnalytics_Duration"), 7);
  EXPECT_FALSE(Prefs::isSavingUserData());
  EXPECT_FALSE(Prefs::isSavingSharedData());

  // The process ends in the background; the next start finds the saved visit.
  Restart();
  // The scheduler and the clock are set before Start, as in SetUp, so the second run is also
  // driven by hand and sees the same noon.
  Quillon::Halvard::Instance().SetScheduler(scheduler_);
  Vel_LocalNotifications::LocalNotificationsManager::SetLocalClock([this] { return deviceNow; });
  ASSERT_TRUE(Start());
  // The attribution arrives before the session exists: it waits for it.
  ReroraAdjust::Instance().OnAttributionChanged({"tok1", "Organic", "organic", "", "", "", "", ""});
  ASSERT_NE(ReroraAnalyticsEvents::Instance(), nullptr);
  // This flag carries the attribution over to the session state, where it becomes ua_tracker.
  // Calling AtTheMainPage first would bring the session before the attribution and miss this path.
  EXPECT_TRUE(ReroraAnalyticsEvents::Instance()->bookAdjustAttributionEventAtNextSessionState);
  ASSERT_TRUE(AtTheMainPage());
  // The comparison covers order as well as content. The recovered visit is not in this list,
  // though it is delivered below.
  EXPECT_EQ(ReroraAnalyticsEvents::Instance()->LastSessionEvents(),
            (std::vector<std::string>{"client_init", "ua_tracker", "received_local_notification"}));
  EXPECT_TRUE(Reached("analytics hub: session stamped, queued client_init, ua_tracker, received_local_notification"));
  // The whole record is emptied, including the two reminders that are not reported.
  EXPECT_TRUE(Record::Notifications().empty());

  ASSERT_TRUE(Delivered("received_local_notification"));
  ASSERT_TRUE(Delivered("ua_tracker"));
  ASSERT_TRUE(Delivered("leaderboard_visit"));
  EXPECT_EQ(Count("\"notification_id\":\"notif_due\",\"seconds_prior\":60"), 1u);
  EXPECT_EQ(Count("notif_now"), 0u);
  EXPECT_EQ(Count("notif_ahead"), 0u);
  EXPECT_EQ(Count("\"tracker_token\":\"tok1\""), 1u);
  EXPECT_EQ(Count("\"tracker_name\":\"Organic\""), 1u);
  // The duration and section come from the first run's saved values, and the visit is closed as
  // "Quit" because the player never left the page.
  EXPECT_EQ(Count("\"duration\":7,\"end_point\":\"Quit\",\"placement\":\"\",\"section\":\"" + section + "\""), 1u)
      << Posts("leaderboard_visit")[0];
  // The default of 1 makes a missing key fail, so passing means that 0 was really stored.
  EXPECT_EQ(Prefs::GetInt("LeaderboardAnalytics_SendEvent", 1), 0);
  // Parts of the attribution that were empty in the call are still sent, as empty strings.
  EXPECT_EQ(EventAsReceived("ua_tracker"),
            "\"ua_tracker\":[{\"timestamp\":T,\"event_age\":A,\"ad_group\":\"\",\"ad_id\":\"\",\"campaign\":\"\","
            "\"click_label\":\"\",\"creative\":\"\",\"device_id\":\"\",\"network\":\"organic\","
            "\"tracker_name\":\"Organic\",\"tracker_token\":\"tok1\"}]");
  EXPECT_EQ(EventAsReceived("received_local_notification"),
            "\"received_local_notification\":[{\"timestamp\":T,\"event_age\":A,\"notification_id\":\"notif_due\","
            "\"seconds_prior\":60}]");
}

// The pause saves the visit as if it might be the end, so the resume has to take that back, or the
// next start would report a visit that was never cut short.
TEST_F(AnalyticsHubJourneyTest, APauseAndResumeOnTheLeaderboardRecoversNothing) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(AtTheMainPage());
  UIRoot::ShowLeaderboard();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }));
  RunSeconds(3.0);
  engine().ApplicationPause(true);
  RunSeconds(20.0);
  engine().ApplicationPause(false);
  EXPECT_EQ(Prefs::GetInt("LeaderboardAnalytics_SendEvent", 1), 0);
  // The cleared flag must reach the disk before the restart, or the next run could read the older
  // 1 and send the visit.
  ASSERT_TRUE(SavedToDisk());
  Restart();
  Quillon::Halvard::Instance().SetScheduler(scheduler_);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(AtTheMainPage());
  // An absence cannot be waited for, so time is given both before and after firing for a wrong
  // event to be queued and to arrive.
  RunSeconds(1.0);
  scheduler_->Fire();
  RunSeconds(1.0);
  EXPECT_TRUE(Posts("leaderboard_visit").empty());
}

TEST_F(AnalyticsHubJourneyTest, TheStartUpEventReachesTheCollectorWithExactlyItsFields) {
  // Set before Start because client_init carries both values; they come back below as
  // device_nr_cores 4 and device_ram 2048 on any machine.
  engine::SystemInfo::SetProcessorCount(4);
  engine::SystemInfo::SetSystemMemorySize(2048);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(AtTheMainPage());
  ASSERT_TRUE(Delivered("client_init"));
  const std::vector<std::string> posts = Posts("client_init");
  ASSERT_EQ(posts.size(), 1u);
  // The clock's stamps and the event's age aside, every field as the collector
  // received it (other events of the session may share its batch).
  const std::string body = std::regex_replace(std::regex_replace(posts[0], std::regex("\"timestamp\":[0-9]+"), "\"timestamp\":T"),
                                              std::regex("\"event_age\":[0-9]+"), "\"event_age\":A");
  // Searching backwards from position 0 makes this a test of how the body begins. The numeric
  // session id arrives as a quoted string.
  EXPECT_EQ(body.rfind("{\"global_parameters\":{\"timestamp\":T,\"user_id\":\"u-hub\",\"session_id\":\"5151\"},", 0), 0u)
      << body;
  std::smatch event;
  ASSERT_TRUE(std::regex_search(body, event, std::regex("\"client_init\":\\[\\{[^}]*\\}\\]"))) << body;
  // The timezone is the one field computed here, as it depends on the machine running the test.
  EXPECT_EQ(event.str(),
            "\"client_init\":[{\"timestamp\":T,\"event_age\":A,\"advertising_tracking_enabled\":false,"
            "\"bundle_id\":\"com.freekick.client\",\"client_game_version\":\"1.0.0\","
            "\"client_module_version\":\"1.4.11.0-headless\",\"device_architecture\":\"x86_64\","
            "\"device_display_height\":1080,\"device_display_width\":1920,\"device_id\":\"\","
            "\"device_language\":\"--\",\"device_name\":\"Linux Desktop\",\"device_nr_cores\":4,"
            "\"device_ram\":2048,\"device_type\":\"Unknown (platform=\\\"linux\\\")\",\"notifications_enabled\":false,"
            "\"os_version\":\"Linux\",\"platform\":\"unknown\",\"push_token\":\"\",\"timezone\":\"" +
                Quillon::HalvardFill::GetTimezoneOffset() + "\",\"vendor_id\":\"com.freekick.client\"}]");
  // Later in the same session state: the club feature, still locked for this player.
  ASSERT_TRUE(Delivered("clubs_enabled"));
  EXPECT_EQ(Count("\"clubs_enabled\":[{"), 1u);
  // The closing brace and bracket in the searched text show that this is the last field of the
  // last event in its array.
  EXPECT_EQ(Count("\"club_enabled\":false}]"), 1u) << Posts("clubs_enabled")[0];
}

TEST_F(AnalyticsHubJourneyTest, TwoSessionStatesAfterOneLaunchOpenTheAppOnceAndConnectTwice) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(AtTheMainPage());
  // Only the desktop implementation records its events and calls for reading back; with another
  // one in place the cast gives null and the test stops.
  auto sdk = std::dynamic_pointer_cast<platform::DesktopMobileAnalyticsSdk>(platform::MobileAnalyticsSdk::Current());
  ASSERT_NE(sdk, nullptr);
  EXPECT_EQ(sdk->Events(), (std::vector<std::string>{"app_open", "game_server_connection"}));

  // The server states the session again.
  protocol::req again;
  again.set_type(protocol::req::SessionState);
  again.mutable_session_state_data()->set_user_id("u-hub");
  again.mutable_session_state_data()->set_authentication_token("hub-token");
  again.mutable_session_state_data()->set_session_id(5152);
  again.mutable_session_state_data()->set_secs_until_next_free_bonus_spin(3600);
  protocol::RequiredFields::FillDefaults(again);
  // Goes over the connection already open, so the client sees a second session state within the
  // same launch.
  ASSERT_TRUE(peer_->Push(peer_->Connections(), again));
  ASSERT_TRUE(RunUntil([&sdk] { return sdk->Events().size() >= 3; }, 600));
  // The wait ends at the third event; this further second would let a wrong fourth one, such as
  // another app_open, show up.
  RunSeconds(1.0);
  EXPECT_EQ(sdk->Events(), (std::vector<std::string>{"app_open", "game_server_connection", "game_server_connection"}));
  const std::vector<std::string> calls = sdk->Calls();
  // The user is set again with each session state, while collection is switched on once for the
  // launch.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "user u-hub"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "collection on"), 1);
}

}  // namespace analytics_hub_journey
