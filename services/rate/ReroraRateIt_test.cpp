/*
 * Drives the rate manager through matches, days, sign-ins and popup answers, and checks when it
 * asks, what it stores and which native calls it makes. The fixture binds the manager's hooks to
 * its own flags and counters and keeps the popup callbacks, so a test can answer a popup later.
 * Most tests configure first, then start the manager, then play wins and request a popup. The
 * application version is fixed at 1.2, which is why the expected keys of the running version end
 * in it.
 */
#include "services/rate/ReroraRateIt.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "platform/DateTime.h"
#include "platform/DesktopInAppReview.h"
#include "platform/DesktopRateLibrary.h"
#include "platform/TimeSpan.h"
#include "platform/NativeLibrary.h"
#include "services/PluginsUtils.h"
#include "services/rate/AndroidInAppReviewImplementation.h"
#include "services/rate/CApiRateImplementation.h"
#include "services/rate/inappreview/InAppReviewFlow.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using RateLibrary = platform::DesktopRateLibrary;

class ReroraRateItTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    engine::Application::SetVersion("1.2");
    platform::NativeLibrary::Reset();
    config_ = config_test::AddSheetsConfigurationManager(*CreateObject("configuration"));
    ReroraRateIt::hooks().tutorialStateDone = [this](const std::string& state) {
      return tutorialDone_ && state == "OpenTimedBagsTutorial";
    };
    ReroraRateIt::hooks().showUserRatePopup = [this](std::function<void()> rate, std::function<void()> cancel) {
      ++userPopups_;
      rate_ = std::move(rate);
      cancel_ = std::move(cancel);
    };
    ReroraRateIt::hooks().showIntermediatePopup = [this](std::function<void()> approve, std::function<void()> deny) {
      ++questions_;
      approve_ = std::move(approve);
      deny_ = std::move(deny);
    };
    ReroraRateIt::hooks().disableConnectionTimeout = [this] { timeoutSuspended_ = true; };
    ReroraRateIt::hooks().enableConnectionTimeout = [this] { timeoutSuspended_ = false; };
  }

  void Configure(const std::string& general) {
    // The configuration's start makes it the running instance.
    Step();
    // The argument is one JSON object as text: {"rateIsEnabled": "true"} becomes the only element
    // of generalList.
    ConfigValue parsed = QRT::JSON::Json::Deserialize(R"({"generalList": [)" + general + "]}");
    // A failed assertion leaves only this helper, not the calling test, as gtest's ASSERT macros
    // just return.
    ASSERT_NE(parsed.AsObject(), nullptr);
    config_->latestConfiguration = config_test::SheetsToCells(*parsed.AsObject());
    config_->ParseGeneralList();
    // Set after the parsing, because the manager ignores the configuration until this flag is
    // true.
    config_->dataReady = true;
  }

  // The manager as the app brings it up: woken, connected on `day`, data ready.
  ReroraRateIt* Start(int32_t day = 10) {
    StartShared();
    rate = CreateObject("rate")->AddComponent<ReroraRateIt>();
    rate->SetRateIsEnabledOnServer(true);
    // Telling the day before connecting makes a missing last day take this one in memory only;
    // nothing is stored until a popup or the next told day.
    rate->SetDaysSinceFirstSession(day);
    rate->OnConnectedToServer();
    rate->OnDataReady();
    return rate;
  }

  void Wins(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      // Clearing the last result first shows that each win sets it anew; three rounds raise the
      // counter by three and leave the last match won.
      rate->OnNewMatchStarted();
      rate->OnMatchFinished(true);
    }
  }

  // The start-up entry's request, then a frame for the bridge's queue.
  void Request() {
    rate->ShowPopupOnConditions();
    Step();
  }

  ConfigurationManager* config_ = nullptr;
  ReroraRateIt* rate = nullptr;
  bool tutorialDone_ = true;
  bool timeoutSuspended_ = false;
  int32_t userPopups_ = 0, questions_ = 0;
  std::function<void()> rate_, cancel_, approve_, deny_;
};

// Four wins stay below the default of 5 and the fifth reaches it. The loss keeps the counter at 5
// but clears the last result, so the sixth win opens the rule again.
TEST_F(ReroraRateItTest, TheFifthWinSinceStartOpensTheRuleAndALossClosesItUntilTheNextWin) {
  Configure(R"({"rateIsEnabled": "true"})");
  Start();
  Wins(4);
  EXPECT_FALSE(rate->RateItWouldBeShow());
  Wins(1);
  EXPECT_TRUE(rate->RateItWouldBeShow());
  rate->OnNewMatchStarted();
  rate->OnMatchFinished(false);
  EXPECT_FALSE(rate->RateItWouldBeShow());
  EXPECT_EQ(rate->VictoriesCounter(), 5);
  Wins(1);
  EXPECT_TRUE(rate->RateItWouldBeShow());
  EXPECT_EQ(Prefs::GetSharedInt("rate_victories_counters1.2", -1), 6);

  // The rule holds back for the early tutorial, a pause, the server and the configuration.
  tutorialDone_ = false;
  EXPECT_FALSE(rate->RateItWouldBeShow());
  tutorialDone_ = true;
  rate->SetRateIsEnabledOnServer(false);
  EXPECT_FALSE(rate->RateItWouldBeShow());
  rate->SetRateIsEnabledOnServer(true);
  rate->OnApplicationPause(true);
  EXPECT_FALSE(rate->RateItWouldBeShow());
}

// The first popup on day 10 comes after five wins. It resets the wins and raises the version's
// count to 1, so the next one needs seven wins and day 17.
TEST_F(ReroraRateItTest, TheGamesOwnPopupCountsPerVersionAndWaitsSevenDaysOfPlay) {
  Configure(R"({"rateIsEnabled": "true"})");
  Start(10);
  Wins(5);
  Request();
  ASSERT_EQ(userPopups_, 1) << "without the question the library asks for the game's popup";
  EXPECT_EQ(RateLibrary::LastStart()->hasCustomPopup, true);
  // The popup reports itself shown; the manager counts it under the version.
  rate->OnPopupAppears();
  EXPECT_TRUE(rate->IsShowingPopup());
  EXPECT_EQ(Prefs::GetSharedInt("rate_num_shown_version_1.2", 0), 1);
  EXPECT_EQ(Prefs::GetSharedInt("rate_ever_seen_one", 0), 1);
  EXPECT_EQ(Prefs::GetSharedInt("rate_day_of_game_last_popup1.2", 0), 10);
  EXPECT_EQ(rate->VictoriesCounter(), 0);
  EXPECT_FALSE(timeoutSuspended_) << "only the in-app review covers the game";
  rate->OnPopupDisappears();
  cancel_();
  EXPECT_FALSE(rate->IsShowingPopup());

  // After a popup the threshold is seven wins, and days 10 to 16 stay closed.
  for (int32_t day = 10; day <= 17; ++day) {
    SCOPED_TRACE(day);
    rate->SetDaysSinceFirstSession(day);
    // Seven wins on day 10 satisfy the win threshold at once, so on the days up to 16 only the
    // interval can keep the rule closed.
    Wins(day == 10 ? 7 : 1);
    EXPECT_EQ(rate->RateItWouldBeShow(), day >= 17);
  }
}

// A player asked in an earlier version starts this one with no day of a last
// request: it counts as the day the sign-in tells, though the connection that
// loads it comes first, so the interval holds from the run's first connection.
TEST_F(ReroraRateItTest, AfterAnUpdateTheIntervalCountsFromTheFirstSignInsDay) {
  Configure(R"({"rateIsEnabled": "true"})");
  StartShared();
  // Written before the manager is created, because it reads its counters when it wakes. The key
  // carries no version, so this flag survives an update while the day of the last request does
  // not.
  Prefs::SaveSharedInt("rate_ever_seen_one", 1);
  rate = CreateObject("rate")->AddComponent<ReroraRateIt>();
  rate->SetRateIsEnabledOnServer(true);
  // The app's order: the connection, then the sign-in's day.
  rate->OnConnectedToServer();
  rate->SetDaysSinceFirstSession(30);
  rate->OnDataReady();
  // Five wins meet the start threshold, as no popup is counted for this version, so the day alone
  // decides: 30 is below 30 + 7, and 37 is not.
  Wins(5);
  EXPECT_FALSE(rate->RateItWouldBeShow()) << "asked 'today' as far as this version knows";
  rate->SetDaysSinceFirstSession(37);
  EXPECT_TRUE(rate->RateItWouldBeShow());
}

// The stand-in day of the update's first sign-in is kept: later runs, each
// with its own connection and sign-in, count the interval from it.
TEST_F(ReroraRateItTest, AfterAnUpdateTheIntervalEndsInALaterRun) {
  Configure(R"({"rateIsEnabled": "true"})");
  StartShared();
  Prefs::SaveSharedInt("rate_ever_seen_one", 1);
  // Each call replaces the manager but keeps the preference store, which is what a restart of the
  // game looks like to the rule.
  const auto run = [this](int32_t day) {
    if (rate != nullptr) engine::Object::DestroyImmediate(rate->gameObject());
    rate = CreateObject("rate")->AddComponent<ReroraRateIt>();
    rate->SetRateIsEnabledOnServer(true);
    rate->OnConnectedToServer();
    rate->SetDaysSinceFirstSession(day);
    rate->OnDataReady();
  };
  run(30);
  Wins(5);
  EXPECT_FALSE(rate->RateItWouldBeShow());
  // The first run stored day 30, and this connection finds it: 33 is below 37. The wins carry over
  // too, five stored and one added.
  run(33);
  Wins(1);
  EXPECT_FALSE(rate->RateItWouldBeShow()) << "within the interval of the update's first day";
  // Had each run taken its own day, this one would wait until day 44; with 30 stored it opens at
  // 37.
  run(37);
  Wins(1);
  EXPECT_TRUE(rate->RateItWouldBeShow()) << "the interval counts from day 30, not from each run's day";
}

// Both answers are traced through the stored day. The no leaves day 10 and five wins in place, so
// day 16 is refused and day 17 asks again. The yes shows the rate popup, which resets the wins and
// keeps day 17 as the last, so the next request needs seven wins and day 24.
TEST_F(ReroraRateItTest, NoToTheQuestionAsksAgainLaterAndYesGoesStraightToTheRatePopupForTheVersion) {
  Configure(R"({"rateIsEnabled": "true", "rateIntermediatePopupIsEnabledAndroid": "true"})");
  Start(10);
  EXPECT_FALSE(RateLibrary::LastStart()->hasCustomPopup) << "after its question the game lets the library draw";
  Wins(5);
  Request();
  ASSERT_EQ(questions_, 1);
  deny_();
  EXPECT_EQ(Prefs::GetSharedInt("rate_can_skip_intermediate1.2", -1), 0);
  EXPECT_EQ(Prefs::GetSharedInt("rate_day_of_game_last_popup1.2", 0), 10);
  EXPECT_EQ(rate->VictoriesCounter(), 5) << "the question does not reset the wins";
  EXPECT_FALSE(rate->RateItWouldBeShow());

  rate->SetDaysSinceFirstSession(16);
  Wins(1);
  EXPECT_FALSE(rate->RateItWouldBeShow());
  rate->SetDaysSinceFirstSession(17);
  Wins(1);
  Request();
  ASSERT_EQ(questions_, 2);
  // The list already holds the start-up calls, so its length marks where those caused by the yes
  // begin.
  const size_t before = platform::NativeLibrary::Calls().size();
  approve_();
  Step();
  EXPECT_EQ(Prefs::GetSharedInt("rate_can_skip_intermediate1.2", -1), 1);
  const std::vector<std::string> calls = platform::NativeLibrary::Calls();
  EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()),
            (std::vector<std::string>{"zo_rate_canShowRatePopup", "zo_rate_showRatePopup", "native rate popup: rate"}));
  EXPECT_EQ(rate->NumPopupsShownInCurrentVersion(), 1);
  EXPECT_FALSE(rate->IsShowingPopup());

  // Seven days and seven wins later the question is skipped.
  rate->SetDaysSinceFirstSession(24);
  Wins(7);
  Request();
  EXPECT_EQ(questions_, 2);
  EXPECT_EQ(rate->NumPopupsShownInCurrentVersion(), 2);
}

TEST_F(ReroraRateItTest, ALockedFlowOrARefusingBridgeShowsNothingAndStoresNothing) {
  Configure(R"({"rateIsEnabled": "true"})");
  Start();
  Wins(5);
  rate->UiFlowLocksRate(true);
  // Drops the calls recorded at start-up, so that an empty list speaks for the request alone.
  platform::NativeLibrary::Reset();
  Request();
  EXPECT_EQ(userPopups_, 0);
  EXPECT_TRUE(platform::NativeLibrary::Calls().empty()) << "a locked flow does not ask the bridge";
  rate->UiFlowLocksRate(false);
  RateLibrary::SetCanShow(false);
  Request();
  EXPECT_EQ(userPopups_, 0);
  EXPECT_FALSE(rate->IsShowingPopup());
  // The default of -1 comes back only if the key was never written, so neither refused request
  // started an interval.
  EXPECT_EQ(Prefs::GetSharedInt("rate_day_of_game_last_popup1.2", -1), -1);
}

TEST_F(ReroraRateItTest, TheBridgeStartsOnceWithTheConfiguredLimitsAndTheLocalizedTexts) {
  Configure(R"({"rateMinConnectionTimeSeconds": 30, "rateMaxPopupsPerVersion": 4, "rateNumMinimumSessionStarts": 3})");
  Start();
  // OnDataReady has already initialized the manager, so this second call must leave a single start
  // in the list.
  rate->Initialize();
  const std::vector<std::string> calls = platform::NativeLibrary::Calls();
  EXPECT_EQ(calls, (std::vector<std::string>{"zo_rate_setLogsEnabled(1)", "zo_connection_load_helper",
                                             "zo_rate_startWithDelegate"}));
  const auto started = RateLibrary::LastStart();
  ASSERT_TRUE(started.has_value());
  EXPECT_EQ(started->questionLimitPerVersion, 4u);
  EXPECT_EQ(started->minimumActiveTimePerSession, 30.0);
  EXPECT_EQ(started->minimumSessions, 3u);
  EXPECT_EQ(started->minimumDaysBetweenPopups, 0.0);
  EXPECT_EQ(started->minimumPositiveExperiences, 0u);
  EXPECT_FALSE(started->hasDidAppear);
  EXPECT_TRUE(started->shouldUseIOSNativePopup);
  EXPECT_EQ(started->title, "rateit_descr");  // no texts loaded: the keys stand in
  EXPECT_EQ(started->rate, "rateit_ok");
}

TEST_F(ReroraRateItTest, WithoutConfigurationTheLimitsTakeTheirDefaultsAndTheQuestionIsOff) {
  // Configure is not called, so the configuration never reports its data ready and the fallbacks
  // in GetSettings apply.
  StartShared();
  rate = CreateObject("rate")->AddComponent<ReroraRateIt>();
  const auto settings = rate->GetSettings();
  EXPECT_EQ(settings.MinimumActiveTimePerSession, 20.0f);
  EXPECT_EQ(settings.QuestionLimitPerVersion, 3);
  EXPECT_EQ(settings.MinimumSessionStarts, 2);
  EXPECT_EQ(settings.AndroidInAppReviewMinimumDaysInterval, 7);
  EXPECT_FALSE(settings.WillUseNativePopup);
  EXPECT_FALSE(rate->IntermediatePopupIsEnabled());
}

TEST_F(ReroraRateItTest, CountersBelongToTheVersionAndWaitForTheSharedStore) {
  // Stored before the store is read: the manager sees them once it is loaded.
  rate = CreateObject("rate")->AddComponent<ReroraRateIt>();
  EXPECT_EQ(rate->NumPopupsShownInCurrentVersion(), 0);
  StartShared();
  Prefs::SaveSharedInt("rate_num_shown_version_1.1", 2);
  Prefs::SaveSharedInt("rate_victories_counters1.1", 6);
  Prefs::SaveSharedInt("rate_ever_seen_one", 1);
  Prefs::SaveSharedInt("rate_num_shown_version_1.2", 1);
  // The running manager does not follow entries saved after it read its counters; the next one,
  // created below, reads them when it wakes.
  EXPECT_EQ(rate->NumPopupsShownInCurrentVersion(), 0);
  engine::Object::DestroyImmediate(rate->gameObject());
  rate = CreateObject("rate")->AddComponent<ReroraRateIt>();
  EXPECT_EQ(rate->NumPopupsShownInCurrentVersion(), 1) << "1.1's count is not read in 1.2";
  EXPECT_EQ(rate->VictoriesCounter(), 0);
  EXPECT_TRUE(rate->HasEverSeenOnePopup());
}

// On a device whose review component is not ready the rate manager's request
// starts no prompt: nothing stays showing, and the prompts that give way to
// the rate prompt are not held back for one that cannot come. Once the
// component is ready the next request prompts and the wins start over.
TEST_F(ReroraRateItTest, AReviewComponentThatIsNotReadyLeavesNothingShowingAndHoldsBackNoOtherPrompt) {
  // Level 21 selects the in-app review, so this test goes through InAppReviewFlow instead of the
  // native rate library.
  PluginsUtils::SetAndroidApiLevel(21);
  platform::DateTime now{2025, 5, 1, 12, 0, 0, platform::DateTimeKind::Local};
  // Bound before Start, because the flow stamps the session's start from this clock when it is
  // built.
  Plugins::Services::InAppReview::InAppReviewFlow::now() = [&now] { return now; };
  Configure(R"({"rateIsEnabled": "true"})");
  Start();
  rate->Initialize();
  auto* review = rate->gameObject()->GetComponent<Vel_ZoServices::Rate::Implementations::AndroidInAppReviewImplementation>();
  ASSERT_NE(review, nullptr);
  // The second session, twenty seconds in: the review's own thresholds pass.
  review->OnApplicationPause(true);
  review->OnApplicationPause(false);
  // Exactly twenty seconds are enough, as the flow refuses only less than the default minimum of
  // 20.
  now = now.Add(platform::TimeSpan::FromSeconds(20));
  Wins(5);

  platform::DesktopInAppReview::SetInitialized(false);
  Request();
  EXPECT_FALSE(rate->IsShowingPopup());
  EXPECT_EQ(rate->NumPopupsShownInCurrentVersion(), 0);
  EXPECT_FALSE(rate->RateItWouldBeShow());
  EXPECT_FALSE(timeoutSuspended_);

  platform::DesktopInAppReview::SetInitialized(true);
  EXPECT_TRUE(rate->RateItWouldBeShow());
  // The refused request left the wins and the last result untouched, so this one needs no further
  // match.
  Request();
  Step();
  EXPECT_EQ(rate->NumPopupsShownInCurrentVersion(), 1);
  EXPECT_EQ(rate->VictoriesCounter(), 0);
  EXPECT_FALSE(rate->RateItWouldBeShow());
  // The lambda refers to the local now, so it is removed before that variable goes out of scope.
  Plugins::Services::InAppReview::InAppReviewFlow::now() = nullptr;
  PluginsUtils::SetAndroidApiLevel(0);
}

// Levels 20 and 21 sit on either side of the switch, and 0 takes the native library like 20. The
// choice is made as the manager wakes, so the level is set before the component is added.
TEST_F(ReroraRateItTest, TheAndroidLevelPicksTheBridge) {
  for (const int32_t level : {0, 20, 21}) {
    SCOPED_TRACE(level);
    PluginsUtils::SetAndroidApiLevel(level);
    engine::GameObject* go = CreateObject("rate");
    go->AddComponent<ReroraRateIt>();
    const bool review = go->GetComponent<Vel_ZoServices::Rate::Implementations::AndroidInAppReviewImplementation>() != nullptr;
    const bool native = go->GetComponent<Vel_ZoServices::Rate::Implementations::CApiRateImplementation>() != nullptr;
    EXPECT_EQ(review, level >= 21);
    EXPECT_EQ(native, level < 21);
    engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
