/*
 * Runs whole ad shows from the manager through the bridge placement and its wrapper down to the
 * desktop SDK, and checks what comes back to the caller. A test scripts how an SDK unit behaves,
 * then calls Start, Preload and Show, and pumps time until the result is due. Time moves only in
 * Pump, so the delays in a script can be compared exactly with the time-outs of the bridge. A
 * script has to be in place before the load or show it is meant to shape.
 */
#include <gtest/gtest.h>

#include "ads/adcenter/PreloadBehaviour.h"
#include "ads/adcenter/ryads/BridgeTestSupport.h"
#include "ads/adcenter/ryads/RyAdsEventsListener.h"
#include "ads/adcenter/ryads/RyAdsPlacement.h"
#include "ads/ryads/AdMobWrapper.h"
#include "ads/ryads/Interstitials.h"
#include "testing/EngineFixture.h"

namespace ryads_bridge_test {

using namespace Adcenter;
using ryads_testing::DesktopConfiguration;
using ryads_testing::DesktopTestManager;
using ryads_testing::FunnelRecorder;
using Script = platform::DesktopAdvertisingSdk::UnitScript;

// Lists rather than single values, so that a second report of the same show is caught by the size
// checks.
struct Outcome {
  std::vector<AdShownData> shown;
  std::vector<bool> rewards;
  std::vector<AdRevenueData> revenues;
};

class RyAdsBridgeTest : public EngineFixture {
 protected:
  // The SDK is made current, with its clock already manual, before the manager exists, so the
  // manager's set-up finds this instance and not one running on real time.
  void SetUp() override {
    EngineFixture::SetUp();
    Quillon::Core::EngineThreadDispatcher::Initialize();
    sdk_ = std::make_shared<platform::DesktopAdvertisingSdk>();
    sdk_->UseManualTime();
    platform::AdvertisingSdk::SetCurrent(sdk_);
    manager_ = CreateWith<DesktopTestManager>("AdCenter");
  }
  // The current SDK is set through a static call and outlives the fixture object, so it is cleared
  // to keep it from the next test.
  void TearDown() override {
    platform::AdvertisingSdk::SetCurrent(nullptr);
    sdk_.reset();
    EngineFixture::TearDown();
  }
  // SDK time and game frames move together.
  void Pump(double seconds, double dt = 0.05) {
    // The small margin absorbs rounding in the summed steps: Pump(0.5) is meant to take ten steps
    // of 0.05, and a sum just below 0.5 would otherwise add an eleventh.
    for (double t = 0.0; t < seconds - 1e-9; t += dt) {
      // The SDK moves first, so the frame after it can already handle what happened in that slice.
      sdk_->Advance(dt);
      Step(dt);
    }
  }
  // The dismiss delay is handed to the listener through a static call, so it is set anew for each
  // test's manager, before initialization. The half second afterwards gives the SDK time to come
  // up.
  void Start(AdCenterConfiguration configuration = DesktopConfiguration(), float dismissDelay = 0.6f) {
    RyAds::RyAdsEventsListener::SetRewardedVideoDismissTimerInfo(dismissDelay, manager_,
                                                                 std::make_shared<Utils::TimeOutTimerFactory>());
    manager_->Initialize({configuration});
    Pump(0.5);
  }
  // An answer that does not arrive within the pumped second counts as false.
  bool Preload(const std::string& adId) {
    std::optional<bool> result;
    manager_->PreloadAd(adId, [&result](bool ok) { result = ok; });
    Pump(1.0);
    return result.value_or(false);
  }
  // Only starts the show; the caller has to pump to see a result. The callbacks hold the outcome
  // by reference, so it must outlive them. The int32_t matches the type that the manager's reward
  // hook puts into its answer.
  void Show(const std::string& adId, Outcome& outcome) {
    manager_->ShowAd<int32_t>(
        adId, [&outcome](const AdShownData& data) { outcome.shown.push_back(data); },
        [&outcome](bool success, const std::optional<int32_t>&) { outcome.rewards.push_back(success); },
        [&outcome](const AdRevenueData& data) { outcome.revenues.push_back(data); });
  }
  // The id must belong to a placement that was really made, since the result of Find is
  // dereferenced at once.
  std::shared_ptr<RyAds::RyAdsPlacement> Bridged(const std::string& id) {
    return std::dynamic_pointer_cast<RyAds::RyAdsPlacement>(*manager_->Container()->Placements.Find(id));
  }

  std::shared_ptr<platform::DesktopAdvertisingSdk> sdk_;
  DesktopTestManager* manager_ = nullptr;
};

// The SDK is already running when the second manager starts, so it has to complete from that state
// rather than wait for a start-up that will not be repeated. The call count of 1 proves that no
// second start-up was made.
TEST_F(RyAdsBridgeTest, ASecondAdCenterStartedAfterTheSdkIsUpCompletesToo) {
  Start();
  ASSERT_TRUE(manager_->Initialized());
  auto* second = CreateWith<DesktopTestManager>("SecondAdCenter");
  second->Initialize({DesktopConfiguration()});
  Pump(0.5);
  EXPECT_TRUE(second->Initialized());
  EXPECT_EQ(sdk_->InitializeCalls(), 1);
}

// With the default delay of 0.6 seconds and a close at about 2.05, the result is decided at about
// 2.65. A reward 0.3 seconds after the close comes at 2.35 and counts; one after 1.0 second comes
// at 3.05, when the show has already been reported as skipped.
TEST_F(RyAdsBridgeTest, ARewardReportedAfterTheCloseCountsOnlyWithinTheDismissDelay) {
  struct Case {
    double rewardAfterClose;
    ShowResult expected;
  };
  for (const Case& c : {Case{0.3, ShowResult::Success}, Case{1.0, ShowResult::Skipped}}) {
    SCOPED_TRACE(c.rewardAfterClose);
    Script script;
    script.loadSeconds = 0.2;
    script.watchSeconds = 2.0;
    script.rewardAfterCloseSeconds = c.rewardAfterClose;
    sdk_->Script("desktop-rewarded-1", script);
    // Both cases share one manager and one SDK, so only the first round starts them.
    if (!manager_->Initialized()) Start();
    ASSERT_TRUE(manager_->Initialized());
    // The shown event of the previous round advanced the ad to "rv-second", while the script
    // applies to the unit of "rv-first".
    manager_->GetAd("video")->SetCurrentPlacement(0);
    ASSERT_TRUE(Preload("video"));
    Outcome outcome;
    Show("video", outcome);
    Pump(2.0);
    EXPECT_TRUE(outcome.shown.empty());  // closed at 2.05 s, the result waits for the delay
    Pump(1.5);
    ASSERT_EQ(outcome.shown.size(), 1u);
    EXPECT_EQ(outcome.shown[0].Result, c.expected);
    EXPECT_EQ(outcome.shown[0].NetworkName, "Desktop");
    // The reward callback runs in both cases; for the skipped show it gets false without a server
    // request.
    EXPECT_EQ(outcome.rewards, std::vector<bool>{c.expected == ShowResult::Success});
    Pump(1.0);
  }
  EXPECT_EQ(*manager_->offMainThread, 0);
  // The reward token travels with the show as the SDK's custom data.
  const auto shows = sdk_->Shows();
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0].customData, std::optional<std::string>("token-1"));
  EXPECT_EQ(shows[0].userId, "player-7");
}

// The network name and the false reward tell how the request ended. A failure by the guard or a
// bad token would carry an empty network and call no reward callback, so this one must have come
// as a shown event.
TEST_F(RyAdsBridgeTest, AFailedRewardedShowIsReportedOnceWithItsNetwork) {
  Script script;
  script.showFails = true;
  sdk_->Script("desktop-rewarded-1", script);
  Start();
  ASSERT_TRUE(Preload("video"));
  Outcome outcome;
  Show("video", outcome);
  Pump(3.0);
  ASSERT_EQ(outcome.shown.size(), 1u);
  EXPECT_EQ(outcome.shown[0].Result, ShowResult::Failed);
  EXPECT_EQ(outcome.shown[0].NetworkName, "Desktop");
  EXPECT_EQ(outcome.rewards, std::vector<bool>{false});
}

TEST_F(RyAdsBridgeTest, AClickMarksThatAdvertOnlyAndRevenueArrivesInCurrencyUnits) {
  Script clicked;
  clicked.click = true;
  clicked.paidMicros = 1234567;
  sdk_->Script("desktop-interstitial", clicked);
  Start();
  ASSERT_TRUE(Preload("lobby"));
  Outcome first;
  Show("lobby", first);
  Pump(3.0);
  ASSERT_EQ(first.shown.size(), 1u);
  EXPECT_EQ(first.shown[0].Result, ShowResult::Success);
  EXPECT_TRUE(first.shown[0].Clicked);
  ASSERT_EQ(first.revenues.size(), 1u);
  // 1234567 micros are 1.234567 units. The expected digits are that number rounded to a float and
  // widened to a double, so an exact comparison with 1.234567 would fail.
  EXPECT_EQ(*first.revenues[0].RevenueAmount, 1.2345670461654663);
  EXPECT_EQ(first.revenues[0].RevenueCurrency, "USD");
  EXPECT_EQ(first.revenues[0].NetworkName, "Desktop");

  // A fresh script has no click, so a true value in the second outcome could only be left over
  // from the first advert.
  sdk_->Script("desktop-interstitial", Script{});
  ASSERT_TRUE(Preload("lobby"));
  Outcome second;
  Show("lobby", second);
  Pump(3.0);
  ASSERT_EQ(second.shown.size(), 1u);
  EXPECT_FALSE(second.shown[0].Clicked);
  EXPECT_TRUE(first.rewards.empty());
}

TEST_F(RyAdsBridgeTest, AShowWhoseAdvertIsGoneEndsFailedAndFreesThePlacement) {
  Start();
  ASSERT_TRUE(Preload("lobby"));
  // The advert expires between selection and show: the wrapper refuses.
  Bridged("interstitial")->WrapperPlacement()->Dispose();
  Outcome outcome;
  Show("lobby", outcome);
  Pump(0.5);
  ASSERT_EQ(outcome.shown.size(), 1u);
  EXPECT_EQ(outcome.shown[0].Result, ShowResult::Failed);
  // The request sets the showing flag before it calls Show, so a refusal has to clear it again.
  // Otherwise the next request would only subscribe and wait.
  EXPECT_FALSE(Bridged("interstitial")->IsShowing());
}

// Two showing flags part ways here: the guard clears the bridge's at 1 second, while the wrapper's
// stays set until the 5 second advert closes. A preload in between is refused and must not leave
// the bridge marked as preloading.
TEST_F(RyAdsBridgeTest, ALoadRefusedWhileTheAdvertStillPlaysEndsFailedAndTheNextPreloadLoads) {
  Script longShow;
  longShow.watchSeconds = 5.0;
  sdk_->Script("desktop-interstitial", longShow);
  // The guard reads this value when a show starts, so it has to be set before Show.
  manager_->showGuardTimeoutSeconds = 1.0f;
  Start();
  ASSERT_TRUE(Preload("lobby"));
  Outcome outcome;
  Show("lobby", outcome);
  // The guard ends the request while the advert is still on screen.
  Pump(1.5);
  ASSERT_EQ(outcome.shown.size(), 1u);
  ASSERT_FALSE(Bridged("interstitial")->IsShowing());
  ASSERT_TRUE(Bridged("interstitial")->WrapperPlacement()->IsShowing());

  const auto preloadAll = [this] {
    PreloadBehaviourFactory::Create(manager_->Container(), manager_, true, PreloadConditionType::AfterAdShown, "lobby")
        ->DoPreloads();
  };
  preloadAll();
  Pump(0.2);
  EXPECT_FALSE(Bridged("interstitial")->IsPreloading());

  // Once the advert has closed, the next round loads it again.
  Pump(4.0);
  preloadAll();
  Pump(1.0);
  EXPECT_TRUE(Bridged("interstitial")->IsReady());
}

// Each token replaces the one before it under the same key, so the parameters do not grow from
// show to show. An empty token is ignored and does not erase the value.
TEST_F(RyAdsBridgeTest, TheTokenTakesOneEntryAndAnEmptyTokenKeepsThePreviousOne) {
  Start();
  auto placement = Bridged("rv-first");
  placement->SetToken("first");
  placement->SetToken("second");
  placement->SetToken("");
  const auto params = placement->WrapperPlacement()->CustomParams();
  ASSERT_TRUE(params.has_value());
  ASSERT_EQ(params->size(), 1u);
  EXPECT_EQ(params->at("token_data"), "second");
}

// Initialization is checked straight after the call, without pumping, so a provider that was still
// awaited would fail the test. Of the five configured placements only the three for Admob are
// made, even where Admob has no usable key. The "iron" placement is left out even when IronSource
// is given a key.
TEST_F(RyAdsBridgeTest, ProvidersWithoutAUsableKeyAreNotAwaitedAndUnservedProvidersMakeNoPlacement) {
  struct Case {
    ProviderType provider;
    ProviderSettings settings;
    int32_t sdkInitializations;
  };
  for (const Case& c : {Case{ProviderType::Admob, {}, 0}, Case{ProviderType::Admob, {{"AdMobAppKey", ""}}, 0},
                        Case{ProviderType::IronSource, {{"IronSourceAppKey", "iron-app"}}, 0}}) {
    auto* manager = CreateWith<DesktopTestManager>("Other");
    AdCenterConfiguration configuration = DesktopConfiguration();
    configuration.ProviderConfigs.clear();
    configuration.ProviderConfigs[c.provider] = c.settings;
    configuration.PlacementConfigs.push_back(
        ryads_testing::DesktopPlacement("mopub", PlacementType::Interstitial, "m", ProviderType::MoPub));
    configuration.PlacementConfigs.push_back(
        ryads_testing::DesktopPlacement("iron", PlacementType::RewardedVideo, "i", ProviderType::IronSource));
    manager->Initialize({configuration});
    EXPECT_TRUE(manager->Initialized());
    EXPECT_EQ(sdk_->InitializeCalls(), c.sdkInitializations);
    EXPECT_EQ(manager->Container()->Placements.size(), 3u);
    EXPECT_FALSE(manager->Container()->Placements.Contains("mopub"));
    EXPECT_FALSE(manager->Container()->Placements.Contains("iron"));
  }
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "IronSource set-up was refused"));
}

// The policy is set before Start because the adapters take their consent when the SDK starts,
// whereas load requests read the policy afresh. Without GDPR consent "npa" is "1" and with it "0";
// the CCPA refusal gives "npa" "0" plus "rdp" "1".
TEST_F(RyAdsBridgeTest, TheDataProtectionRegimeSetsTheRequestFlagsAndAChangeReachesTheNextRequest) {
  manager_->policy = DataProtectionPolicy{DataProtectionPolicyType::GDPR, false};
  Start();
  ASSERT_TRUE(Preload("lobby"));
  using Extras = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(sdk_->Loads().back().request.extras, (Extras{{"npa", "1"}}));
  EXPECT_EQ(sdk_->AdapterConsents(), std::vector<bool>{false});
  // The player gives consent: the next request is personalised.
  manager_->Utilities()->SetDataProtectionPolicy(DataProtectionPolicy{DataProtectionPolicyType::GDPR, true});
  manager_->GetAd("video")->SetCurrentPlacement(0);
  ASSERT_TRUE(Preload("video"));
  EXPECT_EQ(sdk_->Loads().back().request.extras, (Extras{{"npa", "0"}}));
  // A policy change after the SDK started leaves the adapters as they were.
  EXPECT_EQ(sdk_->AdapterConsents(), std::vector<bool>{false});
  manager_->Utilities()->SetDataProtectionPolicy(DataProtectionPolicy{DataProtectionPolicyType::CCPA, false});
  // Loads the second placement directly, as the first already holds an advert. The SDK notes the
  // request during the call, so no pump is needed before reading it.
  Bridged("rv-second")->Preload();
  EXPECT_EQ(sdk_->Loads().back().request.extras, (Extras{{"npa", "0"}, {"rdp", "1"}}));
}

TEST_F(RyAdsBridgeTest, TheFunnelOfAnAdvertSharesOneRequestIdAndFollowsItsSteps) {
  // Must exist before Start and Preload, or the first step, "start_load", would be missed.
  FunnelRecorder funnel;
  Start();
  ASSERT_TRUE(Preload("lobby"));
  manager_->Utilities()->TrackInterstitialOpportunity("lobby");
  Outcome outcome;
  Show("lobby", outcome);
  Pump(3.0);
  EXPECT_EQ(funnel.StepNames("interstitial_banner_funnel"),
            (std::vector<std::string>{"start_load", "end_load_success", "opportunity", "show", "dismiss"}));
  const auto steps = funnel.Steps();
  ASSERT_FALSE(steps.empty());
  const std::string id = steps[0].Text("request_id");
  EXPECT_EQ(id.rfind("player-7@", 0), 0u) << id;
  // Goes over every recorded event, not only the interstitial funnel, so an event with another id
  // would fail here too.
  for (const auto& step : steps) EXPECT_EQ(step.Text("request_id"), id);
  // Index 2 is the "opportunity" step, which carries the ad's id "lobby" and not the id of the
  // placement behind it.
  EXPECT_EQ(steps[2].Text("placement_name"), "lobby");
}

}  // namespace ryads_bridge_test
