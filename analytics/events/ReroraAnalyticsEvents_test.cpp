/*
 * Plays scripted page visits, reminders, purchase offers and application pauses against a live hub
 * and compares the JSON it posts word for word. HubTest builds the hub and listens to its events,
 * while the tests move game time forward and set the page names through hooks. VisitRecoveryTest
 * adds a user's preference store and imitates a restart by swapping in empty records and firing
 * the store's load signal. Hooks and facts are static state shared between tests, so the fixtures
 * reset them when a test ends.
 */
#include "analytics/events/ReroraAnalyticsEvents.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "analytics/records/RecordFacts.h"
#include "analytics/records/SocialRecords.h"
#include "analytics/records/VisitData.h"
#include "core/TimeManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/notifications/LocalNotifications.h"
#include "testing/EngineFixture.h"
#include "testing/PostedAnalyticsEvents.h"

namespace analytics_hub_test {

using Record = LocalNotificationsPersistence;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// The events the builders post, read from the client's log: "type {json}".
class HubTest : public EngineFixture {
 protected:
  // Listening starts before the hub exists, so anything posted while it is created is caught too.
  // The hooks return to their defaults first, so a new hub never sees those of an earlier test.
  void SetUp() override {
    EngineFixture::SetUp();
    posted.Listen();
    ReroraAnalyticsEvents::hooks() = ReroraAnalyticsEvents::Hooks();
    hub = CreateWith<ReroraAnalyticsEvents>("Hub");
    Step();
  }
  // The hooks outlive the hub, and some tests install lambdas that hold references to their own
  // locals. Without this reset a later test could call into variables that are gone.
  void TearDown() override {
    posted.Stop();
    ReroraAnalyticsEvents::hooks() = ReroraAnalyticsEvents::Hooks();
    EngineFixture::TearDown();
  }
  std::vector<std::string> Posted() { return posted.All(); }
  std::vector<std::string> PostedOf(const std::string& type) { return posted.OfType(type); }
  // The id given here is what saved reminders are matched against: with "u-1" signed in, a list
  // saved for "u-2" is not reported.
  void SignIn(const std::string& id) {
    PlayerData* player = CreateWith<PlayerData>("Player");
    player->userData.id = id;
  }
  // Brings up the preferences first and the notification record on top of them. Both waits keep
  // pumping Prefs::OnUpdate, and each gives up after 5000 tries of about a millisecond, so a load
  // that never completes fails the assertion instead of hanging the run.
  void StartStore() {
    Prefs::Initialize();
    for (int i = 0; i < 5000 && !Prefs::IsInitialized(); ++i) {
      Prefs::OnUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Record::Initialize();
    for (int i = 0; i < 5000 && !Record::IsDataReady(); ++i) {
      Prefs::OnUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Record::IsDataReady());
  }

  ReroraAnalyticsEvents* hub = nullptr;
  freekick::testing::PostedAnalyticsEvents posted;
};

// The request to ignore is a flag and not a counter: two requests in a row still skip a single
// update. The first "MainPage" is swallowed and "TiersPage" stays, the second one goes through.
TEST_F(HubTest, AnIgnoredUpdateSkipsOnlyTheNextOne) {
  hub->UpdateLastPage("TiersPage");
  hub->IgnoreNextUpdateLastPage();
  hub->IgnoreNextUpdateLastPage();
  hub->UpdateLastPage("MainPage");
  EXPECT_EQ(hub->LastPage(), "TiersPage");
  hub->UpdateLastPage("MainPage");
  EXPECT_EQ(hub->LastPage(), "MainPage");
}

// Due times are compared strictly: of t - 90, t and t + 30 only the first lies before now, and its
// seconds_prior is now minus the due time, 90.
TEST_F(HubTest, OnlyRemindersDueBeforeNowOfTheSameUserAreReportedAndTheListIsClearedEitherWay) {
  const platform::DateTime now(2026, 3, 2, 12, 0, 0, platform::DateTimeKind::Local);
  // A clock that stands still keeps "exact" equal to now and the reported distance at precisely
  // 90, however long the store takes to start.
  Vel_LocalNotifications::LocalNotificationsManager::SetLocalClock([now] { return now; });
  StartStore();
  SignIn("u-1");
  const int64_t t = Record::Seconds(now);
  Record::SaveWaitReady("u-1", {{"early", t - 90}, {"exact", t}, {"later", t + 30}});
  hub->PostLocalNotificationScheduleEvents();
  EXPECT_EQ(PostedOf("received_local_notification"),
            (std::vector<std::string>{"{\"notification_id\":\"early\",\"seconds_prior\":90}"}));
  EXPECT_TRUE(Record::Notifications().empty());

  // The list now belongs to another user than the signed-in one. The count stays at the one event
  // from before, yet the list is emptied, so a stranger's reminders do not linger until their
  // owner returns.
  Record::SaveWaitReady("u-2", {{"theirs", t - 90}});
  hub->PostLocalNotificationScheduleEvents();
  EXPECT_EQ(PostedOf("received_local_notification").size(), 1u);
  EXPECT_TRUE(Record::Notifications().empty());
}

// Two attributions before the session collapse into one booked event, which follows client_init.
// Once a session has been seen nothing is booked any more and every call posts by itself, hence
// two events at the end.
TEST_F(HubTest, AnAttributionBeforeTheSessionIsSentOnceRightAfterTheStartUpEvent) {
  hub->OnAdjustAttributionReceived();
  hub->OnAdjustAttributionReceived();
  EXPECT_TRUE(PostedOf("ua_tracker").empty());
  hub->OnSessionStateReceived();
  EXPECT_EQ(hub->LastSessionEvents(), (std::vector<std::string>{"client_init", "ua_tracker"}));
  EXPECT_EQ(PostedOf("ua_tracker").size(), 1u);
  hub->OnAdjustAttributionReceived();  // a session exists: at once
  EXPECT_EQ(PostedOf("ua_tracker").size(), 2u);
}

// Leaving pauses a visit and entering again resumes the same one: 10 seconds on the page count,
// the 5 seconds in the shop do not, and one event with duration 10 goes out at the exit.
TEST_F(HubTest, ACareerVisitLeavesTheDetourOutAndASessionStateEndsItWithTheNextPage) {
  std::string previous = "MainPage", next = "HubPage";
  // Both hooks capture by reference, so changing the string "next" further down changes the
  // endpoint the hub reads without installing a new hook.
  ReroraAnalyticsEvents::hooks().previousPageName = [&] { return previous; };
  ReroraAnalyticsEvents::hooks().nextPageName = [&] { return next; };
  hub->OnUICareerPageEnter();
  StepSeconds(10.0);
  hub->OnUICareerPageLeave();  // a currency bar's plus button: the shop
  StepSeconds(5.0);
  hub->OnUICareerPageEnter();
  hub->OnUICareerPageExit();
  EXPECT_EQ(PostedOf("career_visit"),
            (std::vector<std::string>{"{\"duration\":10,\"endpoint\":\"HubPage\",\"placement\":\"MainPage\"}"}));

  hub->OnUICareerPageEnter();
  StepSeconds(4.0);
  next = "CareerMap";
  // Receiving a session state closes the running visit after its 4 seconds, with the next page's
  // name at that moment as the endpoint.
  hub->OnSessionStateReceived();
  hub->OnUICareerPageExit();  // the page's later exit sends nothing
  const auto visits = PostedOf("career_visit");
  ASSERT_EQ(visits.size(), 2u);
  EXPECT_EQ(visits[1], "{\"duration\":4,\"endpoint\":\"CareerMap\",\"placement\":\"MainPage\"}");
}

// Only time between begin and end outside a pause counts: 6 seconds, then 3 paused, then 1 more
// give 7. The same 7 must appear as event_duration in the adverts' event, which follows the
// session's own.
TEST_F(HubTest, ALuckyShotSessionSendsItsTimeThenTheAdvertsFrameTimeWithoutAMatchId) {
  hub->OnLuckyShotSessionPreBegin();
  hub->OnLuckyShotSessionPause();  // the entry panel: nothing started yet
  hub->OnLuckyShotSessionBegin();
  StepSeconds(6.0);
  hub->OnLuckyShotSessionPause();  // the bag page
  StepSeconds(3.0);
  hub->OnLuckyShotSessionResume();
  StepSeconds(1.0);
  hub->OnLuckyShotSessionEnd(false);
  hub->OnLuckyShotSessionEnd(false);  // ended already: nothing more
  const std::vector<std::string> posted = Posted();
  ASSERT_EQ(posted.size(), 2u);
  // Searching backwards from position 0 can only match at the very start, so this checks the event
  // type and not a mention of it somewhere in the JSON.
  EXPECT_EQ(posted[0].rfind("lucky_shot_session {", 0), 0u) << posted[0];
  EXPECT_NE(posted[0].find("\"duration\":7"), std::string::npos) << posted[0];
  EXPECT_EQ(posted[1],
            "frameplay_ads {\"ab_test_group\":\"\",\"active_ads\":false,\"event_duration\":7,\"event_type\":\"lucky_shot\","
            "\"is_test_mode\":false,\"loading_time\":[],\"match_id\":\"\"}");
  // Ending the session also drops the pre-started state, which otherwise would keep the record
  // looking occupied.
  EXPECT_FALSE(hub->luckyShotSessionData.IsVisitPreStarted());
}

// A visit can be paused by its page or by the application, and coming back to the foreground must
// not resume one the page had paused. So 2 seconds before and 1 after give 3, and the 3 seconds in
// between are left out.
TEST_F(HubTest, APauseKeepsAVisitTheGameHadPausedUntilItsPageComesBack) {
  hub->OnLeaderboardEnter();
  StepSeconds(2.0);
  hub->OnLeaderboardLeave();
  hub->OnApplicationPause(true);
  hub->OnApplicationPause(false);
  EXPECT_TRUE(hub->leaderboardData.IsVisitPaused());
  StepSeconds(3.0);
  hub->OnLeaderboardEnter();
  StepSeconds(1.0);
  // The end point is the name handed to the exit call, unlike the career visit, which takes it
  // from a hook.
  hub->OnLeaderboardExit("ShopScrollerPage", false);
  EXPECT_EQ(PostedOf("leaderboard_visit"),
            (std::vector<std::string>{
                "{\"duration\":3,\"end_point\":\"ShopScrollerPage\",\"placement\":\"\",\"section\":\"\"}"}));
}

}  // namespace analytics_hub_test

namespace analytics_hub_test {

// Each stay is placed at the page that was last before it began, and entering makes its own page
// the last one. That is why the second stay has "HubPage" as its placement. Fractions are cut off:
// 12.5 seconds are reported as 12.
TEST_F(HubTest, ACustomisationStayReportsItsPlacementAndWholeSecondsOfGameTime) {
  TimeManager::Instance();
  Step();
  hub->OnUIMainPageEnter();
  hub->OnUICustomizationEnter("HubPage");
  EXPECT_EQ(hub->LastPage(), "HubPage");
  StepSeconds(12.5);
  hub->OnUICustomizationEnter("CustomizePage");  // ends the running stay first
  StepSeconds(3.0);
  hub->OnUICustomizationExit();
  // A second exit finds no running stay and adds no event.
  hub->OnUICustomizationExit();
  EXPECT_EQ(PostedOf("character_customisation"),
            (std::vector<std::string>{"{\"category\":\"HubPage\",\"duration\":12,\"placement\":\"MainPage\"}",
                                      "{\"category\":\"CustomizePage\",\"duration\":3,\"placement\":\"HubPage\"}"}));
}

}  // namespace analytics_hub_test

namespace analytics_hub_test {

// Each event has a fixed set of fields. Parameters outside it, such as "extra" or "action_type",
// are dropped, and fields the map lacks go out as empty strings. Clicks carry an interaction_type,
// impressions do not.
TEST_F(HubTest, PromotionEventsCopyTheEnginesParametersAndAnUnknownNameIsLogged) {
  hub->OnPromotionEvent("promo_startpagepopup_click",
                        {{"offer_id", "42"}, {"family_id", "starter"}, {"action_id", ""}, {"extra", "x"}});
  EXPECT_EQ(PostedOf("promo_startpagepopup_click"),
            (std::vector<std::string>{"{\"family_id\":\"starter\",\"generation_type\":\"\",\"interaction_type\":\"\","
                                      "\"offer_id\":\"42\",\"sub_family_id\":\"\"}"}));
  hub->OnPromotionEvent("promo_shoppomsection_impression", {{"offer_id", "7"}, {"action_type", "buy"}});
  EXPECT_EQ(PostedOf("promo_shoppomsection_impression"),
            (std::vector<std::string>{
                "{\"family_id\":\"\",\"generation_type\":\"\",\"offer_id\":\"7\",\"sub_family_id\":\"\"}"}));
  hub->OnPromotionEvent("promo_outofcoinspopup_click", {});  // an empty map sends nothing
  // Names are matched with their case, so this spelling counts as unknown and is logged as an
  // error instead of being posted.
  hub->OnPromotionEvent("Promo_StartPagePopup_Click", {{"offer_id", "1"}});
  hub->OnPromotionEvent("", {{"offer_id", "1"}});  // a nameless call is ignored, not reported missing
  EXPECT_TRUE(PostedOf("promo_outofcoinspopup_click").empty());
  EXPECT_EQ(PostedOf("promo_startpagepopup_click").size(), 1u);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "!!!Missing event for Promo_StartPagePopup_Click!!!"), 1u);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "!!!Missing event for !!!"), 0u);

  // The lobby button's displays go out under the start page popup's names and layouts.
  hub->OnPromotionEvent("promo_startpagelobbybutton_impression", {{"offer_id", "9"}});
  EXPECT_EQ(PostedOf("promo_startpagepopup_impression"),
            (std::vector<std::string>{
                "{\"family_id\":\"\",\"generation_type\":\"\",\"offer_id\":\"9\",\"sub_family_id\":\"\"}"}));
  hub->OnPromotionEvent("promo_startpagelobbybutton_click", {{"offer_id", "9"}, {"interaction_type", "close"}});
  // One of the two is the click from the start of the test, the other is the lobby button's.
  EXPECT_EQ(PostedOf("promo_startpagepopup_click").size(), 2u);
  EXPECT_TRUE(PostedOf("promo_startpagelobbybutton_click").empty());
}

}  // namespace analytics_hub_test

namespace analytics_hub_test {

using namespace ReroraAnalytics::EventsData;

// A kill in the background: the next process starts with fresh records and
// only the user's store remembers the stays.
class VisitRecoveryTest : public HubTest {
 protected:
  // The user id must be known before the store loads, because saved stays carry the id of their
  // user. Checking that nothing was posted during this first load lets the tests count events from
  // zero.
  void SetUp() override {
    HubTest::SetUp();
    facts().userId = [] { return std::string("u-visits"); };
    StartStore();
    Prefs::InitializeUser("u-visits");
    for (int i = 0; i < 5000 && !Prefs::AreCurrentUserDataReady(); ++i) {
      Prefs::OnUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Prefs::AreCurrentUserDataReady());
    ASSERT_TRUE(Posted().empty()) << "a new player's store holds no stay";
  }
  // The user id fact is shared by every test in the process, so it is put back before the base
  // fixture takes the hub down.
  void TearDown() override {
    facts() = RecordFacts();
    HubTest::TearDown();
  }
  // Only the five visit records are replaced; the hub and the store stay, as the store would
  // across a real restart. The load signal then makes the hub look for saved stays, and it has to
  // come last, since a record still holding a stay is not overwritten by a saved one.
  void NextStart() {
    hub->careerData = CareerData();
    hub->clubData = ClubData();
    hub->leaderboardData = LeaderboardData();
    hub->luckyShotSessionData = LuckyShotSessionData();
    hub->trickshotPageSessionData = TrickshotPageSessionData();
    Prefs::OnUserDataLoaded().Invoke();
  }
  // Each record keeps its values under its own prefix, for example "CareerAnalytics_" followed by
  // "SendEvent", "UserID" or "Duration".
  static constexpr const char* kPrefixes[] = {"CareerAnalytics_", "ClubAnalytics_", "LeaderboardAnalytics_",
                                              "LuckyShotAnalytics_", "TrickshotAnalytics_"};
};

TEST_F(VisitRecoveryTest, EveryStayCutByAKillIsReportedOnceAtTheNextLoadEndedAtQuit) {
  ReroraAnalyticsEvents::hooks().previousPageName = [] { return std::string("MainPage"); };
  ReroraAnalyticsEvents::hooks().activePageName = [] { return std::string("ClubPage"); };
  hub->OnUIMainPageEnter();
  hub->OnClubPageEnter("MyClub");
  hub->OnUICareerPageEnter();
  // The placement is given before the page is entered and must survive into the stored stay and
  // the recovered event.
  hub->OnLeaderboardPreEnter("FooterBar");
  hub->OnLeaderboardEnter();
  hub->OnLeaderboardChangeCategory("World");
  hub->OnLuckyShotSessionBegin();
  hub->OnTrickshotsPageEnter();
  // The two results count as two games played; their arguments 3 and 4 are not added up, and the
  // store is expected to hold 2.
  hub->OnTrickshotResult(3);
  hub->OnTrickshotResult(4);
  StepSeconds(6.0);
  hub->OnClubPageLeave();  // the shop over the club page: the pause keeps it paused
  StepSeconds(2.0);
  // Going to the background is the step that writes the stays to the store.
  hub->OnApplicationPause(true);

  struct Saved {
    const char* key;
    int32_t value;
  };
  // Stays still running at the pause have 6 + 2 = 8 seconds. The club page was left after 6, so
  // its stay is saved with 6.
  for (const Saved& s : {Saved{"CareerAnalytics_Duration", 8}, Saved{"ClubAnalytics_Duration", 6},
                         Saved{"LeaderboardAnalytics_Duration", 8}, Saved{"LuckyShotAnalytics_Duration", 8},
                         Saved{"TrickshotAnalytics_Duration", 8}, Saved{"TrickshotAnalytics_PlayedMinigames", 2}}) {
    EXPECT_EQ(Prefs::GetInt(s.key, -1), s.value) << s.key;
  }
  for (const char* prefix : kPrefixes) {
    // The fallback differs from the expected value here and in the later check for 0, so a key
    // that was never written cannot pass.
    EXPECT_EQ(Prefs::GetInt(std::string(prefix) + "SendEvent", 0), 1) << prefix;
    EXPECT_EQ(Prefs::GetString(std::string(prefix) + "UserID", ""), "u-visits") << prefix;
  }
  EXPECT_EQ(Prefs::GetString("ClubAnalytics_Section", ""), "MyClub");
  EXPECT_EQ(Prefs::GetString("LeaderboardAnalytics_Placement", ""), "FooterBar");
  // Saving must post nothing, or each stay would be counted once now and again at the next load.
  EXPECT_TRUE(Posted().empty());

  // The game cannot know where the player went after a kill, so the recovered career, club and
  // leaderboard visits all name "Quit" as their end.
  NextStart();
  EXPECT_EQ(PostedOf("career_visit"),
            (std::vector<std::string>{"{\"duration\":8,\"endpoint\":\"Quit\",\"placement\":\"MainPage\"}"}));
  EXPECT_EQ(PostedOf("clubs_visit"), (std::vector<std::string>{"{\"duration\":6,\"end_point\":\"Quit\","
                                                               "\"placement\":\"MainPage\",\"section\":\"MyClub\"}"}));
  EXPECT_EQ(PostedOf("leaderboard_visit"),
            (std::vector<std::string>{"{\"duration\":8,\"end_point\":\"Quit\",\"placement\":\"FooterBar\","
                                      "\"section\":\"World\"}"}));
  EXPECT_EQ(PostedOf("lucky_shot_session"),
            (std::vector<std::string>{"{\"duration\":8,\"in_app_purchase_ids\":[[]]}"}));
  EXPECT_EQ(PostedOf("street_tricks_page_visit"),
            (std::vector<std::string>{"{\"duration\":8,\"in_app_purchase_event_ids\":[[]]}"}));
  EXPECT_TRUE(PostedOf("frameplay_ads").empty()) << "a recovered lucky shot has no adverts' report";
  // Recovery leaves the records empty again, so the saved counts do not leak into the next stay.
  EXPECT_EQ(hub->trickshotPageSessionData.PlayedTrickshots, 0);
  EXPECT_FALSE(hub->careerData.IsVisitStarted());
  for (const char* prefix : kPrefixes) EXPECT_EQ(Prefs::GetInt(std::string(prefix) + "SendEvent", 1), 0) << prefix;

  const size_t sent = Posted().size();
  NextStart();  // un-saved: a second load reports nothing
  EXPECT_EQ(Posted().size(), sent);
}

// A session that was only pre-started is saved at a pause as well, with SendEvent set to 1. While
// the records in memory still hold their stays, a load must neither report nor un-save them.
TEST_F(VisitRecoveryTest, AStoreLoadedUnderAPreStartedLuckyShotOrARunningStayReportsNothing) {
  hub->OnLuckyShotSessionPreBegin();  // the panel shown, nothing begun
  hub->OnLeaderboardEnter();
  StepSeconds(3.0);
  hub->OnApplicationPause(true);
  ASSERT_EQ(Prefs::GetInt("LuckyShotAnalytics_SendEvent", 0), 1);
  ASSERT_EQ(Prefs::GetInt("LeaderboardAnalytics_SendEvent", 0), 1);

  // Another load of the same process: the records still hold their stays.
  Prefs::OnUserDataLoaded().Invoke();
  // SendEvent staying at 1 matters as much as the silence: the stays go on, and a kill after this
  // point still has to find them in the store.
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(Prefs::GetInt("LuckyShotAnalytics_SendEvent", 0), 1);
  EXPECT_EQ(Prefs::GetInt("LeaderboardAnalytics_SendEvent", 0), 1);
  EXPECT_TRUE(hub->leaderboardData.IsVisitStarted());
}

// The comparison is with the text last kept, whatever the modified argument says: a new text
// passed with false still counts as changed and is stored.
TEST_F(VisitRecoveryTest, AClubDescriptionCountsAsChangedOnlyAgainstTheOneTheStoreKeeps) {
  ClubCustomizationInfo club;
  club.Description = "We shoot at dawn";
  hub->OnClubCustomized(club, true);
  EXPECT_TRUE(hub->clubData.DescriptionChanged);
  hub->OnClubCustomized(club, true);
  EXPECT_FALSE(hub->clubData.DescriptionChanged) << "the same text twice";
  EXPECT_EQ(Prefs::GetString("ClubAnalytics_Description", ""), "We shoot at dawn");

  // A fresh record reads the kept description from the store.
  hub->clubData = ClubData();
  hub->OnClubCustomized(club, false);
  EXPECT_FALSE(hub->clubData.DescriptionChanged);
  club.Description = "We shoot at dusk";
  hub->OnClubCustomized(club, false);
  EXPECT_TRUE(hub->clubData.DescriptionChanged);
  EXPECT_EQ(Prefs::GetString("ClubAnalytics_Description", ""), "We shoot at dusk");
}

}  // namespace analytics_hub_test
