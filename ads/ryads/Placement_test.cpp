/*
 * Drives real AdMob placements against the scripted desktop SDK, with time advanced by hand so
 * that loads and shows finish at known moments. The fixture collects diagnostics through
 * RYAdsDebug writers and rewarded-video callbacks through a recording listener. Tests act on a
 * placement, call Pump to let the SDK answer, then compare the state, the messages and the order
 * of callbacks. Further tests cover network names, SDK setup and data protection policies.
 */
#include "ads/ryads/Placement.h"

#include <gtest/gtest.h>

#include "ads/ryads/AdMobPlacements.h"
#include "ads/ryads/AdMobWrapper.h"
#include "ads/ryads/Configurator.h"
#include "ads/ryads/Interstitials.h"
#include "ads/ryads/NetworkNames.h"
#include "ads/ryads/RYAdsDebug.h"
#include "core/EngineThreadDispatcher.h"
#include "engine/SystemInfo.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "testing/EngineFixture.h"

namespace ryads_placement_test {

using namespace Ry::Ads;
using Script = platform::DesktopAdvertisingSdk::UnitScript;

// Every rewarded-video callback the wrapper raises, as text.
class RecordingListener : public RewardedVideos::StubListener {
 public:
  void OnRewardedVideoLoaded(const std::shared_ptr<Placement>&, const std::string& network, bool success) override {
    Add("loaded " + network + (success ? " ok" : " failed"));
  }
  void OnRewardedVideoShown(const std::shared_ptr<Placement>&, const std::string&, bool success) override {
    Add(std::string("shown ") + (success ? "ok" : "failed"));
  }
  void OnRewardedVideoDismissed(const std::shared_ptr<Placement>&, const std::string&) override { Add("dismissed"); }
  void OnRewardedVideoRewarded(const std::shared_ptr<Placement>&, const std::string&, const std::string& currency,
                               int32_t amount) override {
    Add("rewarded " + currency + " " + std::to_string(amount));
  }
  // Returns a copy made under the lock, so a test can compare it while later callbacks still
  // append.
  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void Add(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

// Owns the desktop SDK and the recorders. SetUp installs the SDK before any test creates a
// placement, and logging is enabled because Log drops its messages otherwise.
class WrapperPlacementTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Quillon::Core::EngineThreadDispatcher::Initialize();
    sdk_ = std::make_shared<platform::DesktopAdvertisingSdk>();
    sdk_->UseManualTime();
    platform::AdvertisingSdk::SetCurrent(sdk_);
    Configurator::SetLoggingEnabled(true);
    // Errors get a prefix so that a test can tell LogError output from Log output in the one
    // message list.
    RYAdsDebug::SetWriters([this](const std::string& m) { Note(m); }, [this](const std::string& m) { Note("error: " + m); });
    RewardedVideos::SetListener(listener_);
  }
  void TearDown() override {
    // The writers capture this fixture, so they are removed before it goes away.
    RYAdsDebug::SetWriters(nullptr, nullptr);
    platform::AdvertisingSdk::SetCurrent(nullptr);
    sdk_.reset();
    EngineFixture::TearDown();
  }
  // Advances the SDK and then the engine in equal steps, so that answers raised by the SDK can be
  // handled in the same step. The small tolerance keeps rounding in t from adding a step: 0.6
  // seconds at 0.05 makes 12 steps, not 13.
  void Pump(double seconds, double dt = 0.05) {
    for (double t = 0.0; t < seconds - 1e-9; t += dt) {
      sdk_->Advance(dt);
      Step(dt);
    }
  }
  void Note(const std::string& message) {
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
  }
  // Looks for the exact text anywhere in the list, so neither order nor repetition is checked.
  bool Said(const std::string& message) {
    std::lock_guard lock(mutex_);
    return std::find(messages_.begin(), messages_.end(), message) != messages_.end();
  }

  std::shared_ptr<platform::DesktopAdvertisingSdk> sdk_;
  std::shared_ptr<RecordingListener> listener_ = std::make_shared<RecordingListener>();
  std::mutex mutex_;
  std::vector<std::string> messages_;
};

// Walks one placement through a full cycle and tries the wrong action in several states on the
// way. Repeated calls that return true must not cause a second load or a second show callback.
TEST_F(WrapperPlacementTest, TheStateMachineRefusesWrongActionsAndSaysSo) {
  auto placement = RewardedVideos::CreateAdMobPlacement("unit-r");
  EXPECT_FALSE(placement->Show());
  EXPECT_TRUE(Said("Trying to Show in a placement in state None"));
  EXPECT_TRUE(placement->Preload());
  EXPECT_EQ(placement->State(), PlacementState::Loading);
  EXPECT_FALSE(placement->Show());
  EXPECT_TRUE(Said("Trying to Show in a placement in state Loading"));
  EXPECT_TRUE(placement->Preload());  // already loading: no second load
  EXPECT_EQ(sdk_->Loads().size(), 1u);
  Pump(1.0);
  EXPECT_EQ(placement->State(), PlacementState::Ready);
  EXPECT_TRUE(placement->Preload());
  EXPECT_EQ(sdk_->Loads().size(), 1u);
  EXPECT_TRUE(placement->Show());
  EXPECT_EQ(placement->State(), PlacementState::RequestingShow);
  // The second request is accepted while the first waits, yet the final list holds a single shown
  // entry.
  EXPECT_TRUE(placement->Show());
  Pump(0.2);
  EXPECT_EQ(placement->State(), PlacementState::Showing);
  // Showing is the one state in which Preload returns false without trying to load.
  EXPECT_FALSE(placement->Preload());
  Pump(2.5);
  EXPECT_EQ(placement->State(), PlacementState::None);
  EXPECT_EQ(listener_->Calls(), (std::vector<std::string>{"loaded Desktop ok", "shown ok", "rewarded coins 1", "dismissed"}));
}

// Covers both ends of the stored predicate: an empty one shows the advert once and is then
// cleared, while a refusing one leaves the advert ready.
TEST_F(WrapperPlacementTest, ShowAsyncLoadsThenShowsOnceAndAFalsePredicateStaysStored) {
  auto placement = RewardedVideos::CreateAdMobPlacement("unit-r");
  EXPECT_TRUE(placement->ShowAsync(nullptr));
  Pump(0.6);
  EXPECT_NE(placement->State(), PlacementState::Ready);  // shown by itself
  Pump(2.5);
  EXPECT_TRUE(placement->Preload());
  Pump(0.6);
  EXPECT_EQ(placement->State(), PlacementState::Ready);  // the next load does not show by itself

  auto second = RewardedVideos::CreateAdMobPlacement("unit-s");
  int asked = 0;
  EXPECT_TRUE(second->Preload());
  // The load is already running, so ShowAsync stores the predicate and its inner Preload only logs
  // and returns true. The predicate is asked when that load ends.
  EXPECT_TRUE(second->ShowAsync([&asked] {
    ++asked;
    return false;
  }));
  EXPECT_TRUE(Said("Trying to Preload in a placement in state Loading"));
  Pump(0.6);
  EXPECT_EQ(second->State(), PlacementState::Ready);
  EXPECT_EQ(asked, 1);
}

TEST_F(WrapperPlacementTest, ADismissalWhileRequestingShowIsAFailedShowAndTwoCustomParamsRefuseTheShow) {
  auto placement = RewardedVideos::CreateAdMobPlacement("unit-r");
  placement->Preload();
  Pump(0.6);
  // One custom parameter is the limit for a show. With two, the show is refused and the placement
  // returns to Ready, so it can be shown once the parameters are cleared.
  placement->CustomParams(Placement::CustomParamsMap{{"token_data", "t"}, {"other", "x"}});
  EXPECT_FALSE(placement->Show());
  EXPECT_EQ(placement->State(), PlacementState::Ready);
  EXPECT_TRUE(Said("error: AdMob mediation doesn't support more than 1 custom parameter!"));
  placement->CustomParams(std::nullopt);

  ASSERT_TRUE(placement->Show());
  // Called by hand to stand in for an SDK event that comes before the show is confirmed.
  placement->OnPlacementDismissed("Desktop");
  EXPECT_EQ(placement->State(), PlacementState::RequestingShow);
  EXPECT_EQ(listener_->Calls().back(), "shown failed");
  // The state is still RequestingShow, so Show reports success without a new request, and only
  // Preload moves the placement on.
  EXPECT_TRUE(placement->Show());
  EXPECT_TRUE(placement->Preload());
  EXPECT_EQ(placement->State(), PlacementState::Loading);
}

TEST_F(WrapperPlacementTest, EachLoadUsesAFreshAdvertAndTheEarlierOneIsDestroyedAndIgnored) {
  Script never;
  // Without an answer from the SDK the placement stays in Loading until the test delivers the
  // failure itself.
  never.loadNeverAnswers = true;
  sdk_->Script("unit-r", never);
  auto placement = std::static_pointer_cast<AdMobPlacement>(RewardedVideos::CreateAdMobPlacement("unit-r"));
  placement->Preload();
  auto first = placement->CurrentAdvert();
  // A failed attempt leaves None; the next load replaces the advert.
  placement->OnPlacementLoaded("Desktop", false, "");
  sdk_->Script("unit-r", Script{});
  placement->Preload();
  EXPECT_NE(placement->CurrentAdvert(), first);
  EXPECT_EQ(sdk_->AdvertsDestroyed(), 2);  // the one made with the placement and the first load's
  Pump(1.0);
  EXPECT_EQ(placement->State(), PlacementState::Ready);
}

// The fractional reward 10.9 reaches the listener as 10, not 11. The user id and the single custom
// parameter's value must arrive with the show request.
TEST_F(WrapperPlacementTest, RewardsAreTruncatedAndTheRequestCarriesTheUserForVerification) {
  Script script;
  script.rewardAmount = 10.9;
  script.rewardType = "gems";
  sdk_->Script("unit-r", script);
  Configurator::SetUserId("player-3");
  auto placement = RewardedVideos::CreateAdMobPlacement("unit-r");
  placement->CustomParams(Placement::CustomParamsMap{{"token_data", "tok"}});
  placement->Preload();
  Pump(0.6);
  placement->Show();
  Pump(2.5);
  // Index 2 is the reward, after the loaded and shown entries.
  EXPECT_EQ(listener_->Calls()[2], "rewarded gems 10");
  ASSERT_EQ(sdk_->Shows().size(), 1u);
  EXPECT_EQ(sdk_->Shows()[0].userId, "player-3");
  EXPECT_EQ(sdk_->Shows()[0].customData, std::optional<std::string>("tok"));
}

// The adapters are written in mixed case while the table rows are lower case. The Facebook
// adapter's name also contains google and must still give Facebook.
TEST_F(WrapperPlacementTest, TheNetworkNameTableMatchesLowerCaseSubstringsInOrder) {
  NetworkNames::EnsureLoaded();
  struct Case {
    std::string adapter;
    std::string name;
  };
  for (const Case& c : {Case{"com.freekick.ads.mediation.desktop.DesktopAdapter", "Desktop"},
                        Case{"com.applovin.mediation.ApplovinAdapter", "AppLovin"},
                        Case{"com.google.ads.mediation.facebook.FacebookAdapter", "Facebook"},
                        Case{"com.example.SomethingElse", "UNKNOWN"}, Case{"", "UNKNOWN"}}) {
    EXPECT_EQ(NetworkNames::FilterNetworkNameFromAdapter(c.adapter), c.name) << c.adapter;
  }
  // Only the unmatched non-empty name is checked for its log line.
  EXPECT_TRUE(Said("Couldn't figure out network name - it didn't match any known adapter: com.example.SomethingElse"));
}

// An unavailable mediation gives null placements and a failed setup, and does not initialize the
// SDK. The AdMob half then checks the privacy flags and that a later policy change does not
// initialize the SDK again.
TEST_F(WrapperPlacementTest, IronSourceIsRefusedAndTheSandboxNamesTheDeviceInUpperCase) {
  EXPECT_EQ(Interstitials::CreateIronSourcePlacement("x"), nullptr);
  EXPECT_EQ(RewardedVideos::CreateIronSourcePlacement("x"), nullptr);
  EXPECT_FALSE(Configurator::SetupIronSource("key", std::make_shared<NoDataProtection>(), std::nullopt, std::nullopt));
  EXPECT_TRUE(Said("error: Trying to setup IronSource mediation but it was not included!"));
  EXPECT_EQ(sdk_->InitializeCalls(), 0);

  engine::SystemInfo::SetDeviceUniqueIdentifier("ab12cd");
  EXPECT_TRUE(Configurator::SetupAdMob(std::make_shared<CCPADataProtection>(true), true));
  EXPECT_EQ(sdk_->TestDeviceIds(), std::vector<std::string>{"AB12CD"});
  // Consent under CCPA gives an RDP flag that is present and false, while NPA stays without a
  // value because no GDPR policy was applied.
  EXPECT_EQ(AdMobWrapper::Instance().RDP(), std::optional<bool>(false));
  EXPECT_FALSE(AdMobWrapper::Instance().NPA().has_value());
  ASSERT_TRUE(sdk_->LimitedDataUse().has_value());
  EXPECT_TRUE(sdk_->LimitedDataUse()->options.empty());
  // A different policy after the SDK finished starting: warned, stored, flags unchanged.
  Pump(0.5);
  EXPECT_TRUE(AdMobWrapper::Instance().IsInitialized());
  Configurator::SetupAdMob(std::make_shared<GDPRDataProtection>(false), false);
  EXPECT_TRUE(Said("error: ATTENTION! Changes in the data protection policy detected. This may not work as intended."));
  EXPECT_FALSE(AdMobWrapper::Instance().NPA().has_value());
  EXPECT_EQ(sdk_->InitializeCalls(), 1);
}

// Two policies match only when both class and consent agree: gdprYes and ccpaYes share their
// consent but not their class. A null policy matches nothing, not even NoDataProtection.
TEST_F(WrapperPlacementTest, PoliciesCompareByClassAndConsent) {
  GDPRDataProtection gdprYes(true);
  GDPRDataProtection gdprNo(false);
  CCPADataProtection ccpaYes(true);
  NoDataProtection none;
  EXPECT_TRUE(gdprYes.IsSamePolicy(&gdprYes));
  EXPECT_FALSE(gdprYes.IsSamePolicy(&gdprNo));
  EXPECT_FALSE(gdprYes.IsSamePolicy(&ccpaYes));
  EXPECT_TRUE(none.IsSamePolicy(&none));
  EXPECT_FALSE(none.IsSamePolicy(nullptr));
  EXPECT_EQ(AdMobWrapper::encodeMD5string("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace ryads_placement_test
