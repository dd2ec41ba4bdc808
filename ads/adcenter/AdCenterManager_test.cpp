/*
 * Drives the manager, the waterfall index, the time-out timers and the tracking calls through
 * hand-operated doubles on a stepped clock. By default the fake configurator ends its start at
 * once, so an initialised manager is there when Initialize returns; tests about waiting switch
 * that off and call the stored end callback themselves. StepSeconds moves time on, which makes the
 * order of a completion and a time-out exact.
 */
#include "ads/adcenter/AdCenterManager.h"

#include <gtest/gtest.h>

#include "ads/adcenter/AdCenterTestSupport.h"
#include "testing/EngineFixture.h"

namespace adcenter_manager_test {

using namespace adcenter_testing;

class AdCenterManagerTest : public EngineFixture {
 protected:
  // Creates the manager on first use, so tests that need a fresh one per case, or none, can make
  // their own.
  TestAdCenterManager& Manager() {
    if (manager_ == nullptr) manager_ = CreateWith<TestAdCenterManager>("AdCenter");
    return *manager_;
  }
  TestAdCenterManager* manager_ = nullptr;
};

// Three configurations are offered in each case, among them one marked Editor that must lose to
// the development Android one.
TEST_F(AdCenterManagerTest, PicksTheConfigurationOfTheRunningEnvironmentAndTheEditorPlaysDevelopmentAndroid) {
  struct Case {
    EnvironmentType environment;
    OSType os;
    std::optional<std::string> chosenPlacement;
  };
  for (const Case& c : {Case{EnvironmentType::Production, OSType::iOS, "prod-ios"},
                        Case{EnvironmentType::Development, OSType::Android, "dev-android"},
                        Case{EnvironmentType::Production, OSType::Editor, "dev-android"},
                        Case{EnvironmentType::Development, OSType::Editor, "dev-android"},
                        Case{EnvironmentType::Unknown, OSType::Android, std::nullopt}}) {
    std::vector<AdCenterConfiguration> configurations{
        ConfigurationOf({PlacementOf("dev-editor", PlacementType::Interstitial)}, {}, EnvironmentType::Development,
                        OSType::Editor),
        ConfigurationOf({PlacementOf("prod-ios", PlacementType::Interstitial)}, {}, EnvironmentType::Production,
                        OSType::iOS),
        ConfigurationOf({PlacementOf("dev-android", PlacementType::Interstitial)}, {}, EnvironmentType::Development,
                        OSType::Android)};
    auto* manager = CreateWith<TestAdCenterManager>("AdCenter");
    manager->environment = c.environment;
    manager->os = c.os;
    manager->Initialize(configurations);
    // Pins which hooks the start asks and in what order; the lookup of the configuration happens
    // after all three answers.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"environment", "os", "policy"}));
    if (!c.chosenPlacement) {
      EXPECT_FALSE(manager->configurator->chosen.has_value());
      EXPECT_FALSE(manager->Initialized());
      // Without a match the end callback is not called, so the manager keeps waiting and a further
      // Initialize would be ignored.
      EXPECT_TRUE(manager->IsInitializing());
      continue;
    }
    ASSERT_TRUE(manager->configurator->chosen.has_value());
    EXPECT_EQ(manager->configurator->chosen->PlacementConfigs[0].Id, *c.chosenPlacement);
    EXPECT_TRUE(manager->Initialized());
    // The user id is passed on at completion, so one entry also shows that completion ran once.
    EXPECT_EQ(manager->configurator->userIds, (std::vector<std::string>{"player-1"}));
  }
}

TEST_F(AdCenterManagerTest, ASecondInitializeDoesNothingAlsoWhileTheFirstWaits) {
  // Holds the end callback back, which keeps the manager between its two states.
  Manager().configurator->endAtOnce = false;
  const auto configuration = ConfigurationOf({PlacementOf("a", PlacementType::Interstitial)}, {{"ad", {"a"}}});
  Manager().Initialize({configuration});
  Manager().Initialize({configuration});
  EXPECT_EQ(Manager().configuratorsMade, 1);
  EXPECT_EQ(Manager().configurator->initializeCalls, 1);
  // Placements exist, but nothing is served before the end callback.
  EXPECT_EQ(Manager().GetAd("ad"), nullptr);
  // Plays the providers finishing; from here GetAd may answer.
  Manager().configurator->end();
  EXPECT_NE(Manager().GetAd("ad"), nullptr);
  Manager().Initialize({configuration});
  EXPECT_EQ(Manager().configurator->initializeCalls, 1);
}

TEST_F(AdCenterManagerTest, AdsKeepThePlacementListOrderAndDropWhatCouldNotBeCreated) {
  // Makes the fake return null for this provider, as a configurator does that cannot create a
  // placement.
  Manager().configurator->refused = {ProviderType::MoPub};
  // Five placement entries go in and three placements come out: banner has a type that nothing
  // creates and mopub is refused.
  Manager().Initialize({ConfigurationOf(
      {PlacementOf("first", PlacementType::RewardedVideo), PlacementOf("second", PlacementType::Interstitial),
       PlacementOf("banner", PlacementType::Unknown), PlacementOf("mopub", PlacementType::Interstitial, ProviderType::MoPub),
       PlacementOf("second", PlacementType::RewardedVideo)},
      {{"both", {"second", "first"}}, {"only-mopub", {"mopub"}}, {"nothing", {"banner"}}})})
  ;
  auto both = Manager().GetAd("both");
  ASSERT_NE(both, nullptr);
  // List order, not the ad's order; both placements named "second" belong to it.
  ASSERT_EQ(both->Placements.size(), 3u);
  EXPECT_EQ(both->Placements[0]->Id(), "first");
  EXPECT_EQ(both->Placements[1]->Type(), PlacementType::Interstitial);
  EXPECT_EQ(both->Placements[2]->Type(), PlacementType::RewardedVideo);
  // An ad left without placements is not stored at all, so the lookup gives null instead of an
  // empty waterfall.
  EXPECT_EQ(Manager().GetAd("only-mopub"), nullptr);
  EXPECT_EQ(Manager().GetAd("nothing"), nullptr);
  EXPECT_EQ(Manager().GetAd(""), nullptr);
  // The container keeps the later placement of a repeated id, at the first one's place.
  const auto& placements = Manager().Container()->Placements;
  // Three placements share two ids, first and second, hence two entries.
  ASSERT_EQ(placements.size(), 2u);
  EXPECT_EQ(placements.begin()->first, "first");
  EXPECT_EQ((placements.begin() + 1)->second->Type(), PlacementType::RewardedVideo);
}

TEST_F(AdCenterManagerTest, TheWaterfallIndexWrapsAndIgnoresIndicesOutsideTheList) {
  Ad ad;
  ad.Placements = {std::make_shared<FakePlacement>("a", PlacementType::Interstitial),
                   std::make_shared<FakePlacement>("b", PlacementType::Interstitial)};
  ad.SetCurrentPlacement(1);
  // Index 1 becomes 2, equals the list size and wraps to 0.
  ad.SetToNextPlacement();
  EXPECT_EQ(ad.CurrentPlacementIndex, 0);
  // The nearest values outside a list of two, one on each side.
  for (int32_t outside : {-1, 2}) {
    ad.SetCurrentPlacement(outside);
    EXPECT_EQ(ad.CurrentPlacementIndex, 0);
  }
  Ad single;
  single.Placements = {ad.Placements[0]};
  // With one placement the index goes from 0 to 1 and straight back to 0.
  single.SetToNextPlacement();
  EXPECT_EQ(single.CurrentPlacementIndex, 0);
  EXPECT_FALSE(single.IsAdReady());
  static_cast<FakePlacement&>(*single.Placements[0]).ready = true;
  EXPECT_TRUE(single.IsAdReady());
}

TEST_F(AdCenterManagerTest, AnActionWaitingForInitializationRunsOnceOrItsFallbackAtTheTimeOut) {
  struct Case {
    double completeAfter;
    std::vector<std::string> expected;
  };
  // The limit is 2 seconds. Completion after 1 runs the action and stops the timer; completion
  // after 3 comes when the fallback has already run.
  for (const Case& c : {Case{1.0, {"action"}}, Case{3.0, {"fallback"}}}) {
    auto* manager = CreateWith<TestAdCenterManager>("AdCenter");
    manager->configurator->endAtOnce = false;
    manager->Initialize({ConfigurationOf({}, {})});
    std::vector<std::string> ran;
    manager->ScheduleAfterInitializationWithTimeout([&ran] { ran.push_back("action"); },
                                                    [&ran] { ran.push_back("fallback"); }, 2.0f, "Waiting");
    StepSeconds(c.completeAfter, 0.1);
    manager->configurator->end();
    // Goes past the 2 second mark in the first case as well, so a timer that was not stopped would
    // add a fallback entry.
    StepSeconds(2.0, 0.1);
    EXPECT_EQ(ran, c.expected) << c.completeAfter;
  }
}

TEST_F(AdCenterManagerTest, OnceInitializedAScheduledActionRunsBeforeTheCallReturns) {
  Manager().Initialize({ConfigurationOf({}, {})});
  bool ran = false;
  bool fellBack = false;
  Manager().ScheduleAfterInitializationWithTimeout([&ran] { ran = true; }, [&fellBack] { fellBack = true; }, 1.0f, "x");
  // Checked before any time passes, so the action must have run inside the call.
  EXPECT_TRUE(ran);
  // Twice the limit passes, to show that the timer started for this call was stopped.
  StepSeconds(2.0, 0.1);
  EXPECT_FALSE(fellBack);
}

TEST_F(AdCenterManagerTest, TimersFireOnTheGameClockAndNeverAfterStop) {
  auto* host = CreateWith<TestAdCenterManager>("Host");
  Utils::TimeOutTimerFactory factory;
  int zero = 0;
  int stopped = 0;
  int once = 0;
  auto immediate = factory.CreateTimer("zero", host, [&zero] { ++zero; });
  immediate->SetTimeOutSeconds(0.0f);
  immediate->ResetAndStartTimer();
  // No step has been made: a time-out of 0 fires inside ResetAndStartTimer.
  EXPECT_EQ(zero, 1);
  auto cancelled = factory.CreateTimer("stopped", host, [&stopped] { ++stopped; });
  cancelled->SetTimeOutSeconds(1.0f);
  cancelled->ResetAndStartTimer();
  auto restarted = factory.CreateTimer("once", host, [&once] { ++once; });
  restarted->SetTimeOutSeconds(1.0f);
  restarted->ResetAndStartTimer();
  StepSeconds(0.5, 0.1);
  // Stopped halfway through its second; the counter must still be 0 at the end.
  cancelled->StopTimer();
  restarted->ResetAndStartTimer();  // counts from here again
  // The clock is now at 1.3. Without the restart the timer would have fired at 1.0; with it, it is
  // due at 1.5.
  StepSeconds(0.8, 0.1);
  EXPECT_EQ(once, 0);
  // At 1.7 the restarted timer has passed its due time.
  StepSeconds(0.4, 0.1);
  EXPECT_EQ(once, 1);
  // Three more seconds show that a timer fires once per start and does not repeat.
  StepSeconds(3.0, 0.1);
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(once, 1);
}

TEST_F(AdCenterManagerTest, TrackingByAdIdReachesTheConfiguratorOnlyForKnownAds) {
  Manager().Initialize({ConfigurationOf({PlacementOf("a", PlacementType::RewardedVideo)}, {{"ad", {"a"}}})});
  Manager().Utilities()->TrackRewardedVideoButtonPress("ad");
  Manager().Utilities()->TrackRewardedVideosRewardAttribution("ad");
  Manager().Utilities()->TrackInterstitialOpportunity("unknown");
  // The call for the unknown id leaves no entry, because tracking needs an ad found in the
  // container.
  EXPECT_EQ(Manager().configurator->tracked, (std::vector<std::string>{"press ad", "attribution ad"}));
}

}  // namespace adcenter_manager_test
