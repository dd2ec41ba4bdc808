/*
 * Checks the published funnel records from the outside: a recorder collects what the step methods
 * publish, and the tests compare keys, texts and request ids. The fixture switches reporting on
 * and pins both clock and user id, so every expected id can be worked out by hand. One placement
 * of each format is enough to cover both funnels and the format checks.
 */
#include "ads/ryads/EventReport.h"

#include <gtest/gtest.h>

#include "ads/adcenter/ryads/BridgeTestSupport.h"
#include "ads/ryads/Configurator.h"
#include "ads/ryads/RYAdsDebug.h"
#include "core/Json.h"
#include "testing/EngineFixture.h"

namespace ryads_event_report_test {

using namespace Ry::Ads;

// A placement whose preload and show succeed at once without an SDK. The fixed "AdMob" is the
// mediator name expected in the payloads.
class ScriptedPlacement : public Placement {
 public:
  ScriptedPlacement(AdFormat format, std::string key) : Placement(format, "AdMob", std::move(key)) {}

 protected:
  bool PreloadImpl() override { return true; }
  bool ShowImpl() override { return true; }
};

class EventReportTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Needed in each set-up because reporting is off by default, and every step would otherwise
    // return at its guard.
    EventReport::EventLogging(true);
    // The half is deliberate input for the rounding: 123.5 lies between 123 and 124 and goes to
    // the even 124.
    EventReport::SetClockForTests(1700000000123.5);
    Configurator::SetUserId("u9");
  }
  std::vector<std::string> Keys(size_t index) {
    const auto steps = funnel_.Steps();
    // A missing step gives an empty list, so the comparison fails cleanly instead of reading past
    // the end.
    return index < steps.size() ? steps[index].payload.keys() : std::vector<std::string>{};
  }
  ryads_testing::FunnelRecorder funnel_;
  ScriptedPlacement interstitial_{AdFormat::Interstitials, "unit-i"};
  ScriptedPlacement rewarded_{AdFormat::RewardedVideos, "unit-r"};
};

TEST_F(EventReportTest, AShowStepCarriesItsKeysInOrderUnderTheInterstitialFunnel) {
  interstitial_.EventReportingName("lobby");
  EventReport::Show(&interstitial_, "Desktop");
  const auto steps = funnel_.Steps();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].eventName, "interstitial_banner_funnel");
  // The order mirrors the path through the code: three common keys, then those set by Show, then
  // type and tech_version added by SubmitPayload.
  EXPECT_EQ(Keys(0), (std::vector<std::string>{"request_id", "mediator", "step", "network", "ad_unit_id",
                                               "placement_name", "type", "tech_version"}));
  // Halves go to the even millisecond.
  EXPECT_EQ(steps[0].Text("request_id"), "u9@1700000000124");
  EXPECT_EQ(Quillon::Core::Json::Serialize(Quillon::Core::Json::Value(steps[0].payload)),
            "{\"request_id\":\"u9@1700000000124\",\"mediator\":\"AdMob\",\"step\":\"show\",\"network\":\"Desktop\","
            "\"ad_unit_id\":\"unit-i\",\"placement_name\":\"lobby\",\"type\":\"interstitial\",\"tech_version\":\"6.0.2\"}");
}

// The first Show records "Desktop" under its request id, and the first Dismiss uses and erases
// that entry. The second Show has no known network and records nothing, so the last Dismiss has
// nothing to assume and sends no network.
TEST_F(EventReportTest, AnUnknownNetworkAtTheDismissalIsAssumedFromTheShowOnce) {
  EventReport::Show(&rewarded_, "Desktop");
  EventReport::Dismiss(&rewarded_, "UNKNOWN");
  EventReport::Show(&rewarded_, "UNKNOWN");
  EventReport::Dismiss(&rewarded_, "UNKNOWN");
  const auto steps = funnel_.Steps();
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].Text("network"), "Desktop (Assumed)");
  EXPECT_EQ(steps[1].eventName, "video_ad_funnel");
  EXPECT_FALSE(steps[3].payload.Contains("network"));
  // Only interstitials get a type key; the video funnel does without it.
  EXPECT_FALSE(steps[3].payload.Contains("type"));
}

TEST_F(EventReportTest, FailuresEndTheRequestIdAndTheNextStepStartsANewOne) {
  EventReport::StartLoad(&rewarded_);
  // Moving the clock does not touch the id already stored for this placement, so the failure still
  // reports the one ending in 124. The new time shows only in the third step.
  EventReport::SetClockForTests(1700000000999.0);
  EventReport::LoadFailure(&rewarded_, "");
  EventReport::StartLoad(&rewarded_);
  const auto steps = funnel_.Steps();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].Text("request_id"), steps[1].Text("request_id"));
  // An empty failure message is still sent, unlike an empty placement name.
  EXPECT_EQ(steps[1].Text("failure_reason"), "");
  EXPECT_EQ(steps[2].Text("request_id"), "u9@1700000000999");
  // Two adverts started in the same millisecond get ids of their own.
  EventReport::StartLoad(&interstitial_);
  // The clock is still pinned at 1700000000999 and that number was just issued, so the next id
  // takes it plus one, which carries over to 1700000001000.
  EXPECT_EQ(funnel_.Steps().back().Text("request_id"), "u9@1700000001000");
}

// The first two calls fail the format test and the last two the null test. Click names its step in
// the error because it uses Usable, while the attribution goes through UsableAs and gives the
// plain text.
TEST_F(EventReportTest, WrongFormatsAndMissingPlacementsPublishNothingAndReportingOffDoesNothingAtAll) {
  std::vector<std::string> errors;
  RYAdsDebug::SetWriters(nullptr, [&errors](const std::string& m) { errors.push_back(m); });
  EventReport::RewardedVideosButtonPress(&interstitial_);
  EventReport::AdOpportunity(&rewarded_);
  EventReport::Click(nullptr, "Desktop");
  EventReport::RewardedVideosRewardAttribution(nullptr, "unknown", 0);
  EXPECT_TRUE(funnel_.Steps().empty());
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "[Error]: Unexpected Ad Format has been found: Was expecting RewardedVideo Ad",
                        "[Error]: Unexpected Ad Format has been found: Was expecting Interstitial Ad",
                        "[Error]: Placement provided is null. Verify placement creation. @click",
                        "[Error]: Placement provided is null. Verify placement creation. "}));
  // The writer above captures the local vector by reference, so it has to be removed before the
  // test returns.
  RYAdsDebug::SetWriters(nullptr, nullptr);

  // Reset also switches reporting off, so the next two steps stop before any id is minted, which
  // is why the count stays at zero.
  EventReport::Reset();
  EventReport::StartLoad(&rewarded_);
  EventReport::Show(&rewarded_, "Desktop");
  EXPECT_TRUE(funnel_.Steps().empty());
  EXPECT_EQ(EventReport::RequestIdCount(), 0u);
}

TEST_F(EventReportTest, TheRewardAttributionIsANumberAndTheButtonPressNamesThePlacement) {
  rewarded_.EventReportingName("");
  EventReport::RewardedVideosButtonPress(&rewarded_);
  EventReport::RewardedVideosRewardAttribution(&rewarded_, "unknown", 0);
  const auto steps = funnel_.Steps();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_FALSE(steps[0].payload.Contains("placement_name"));
  const auto* amount = steps[1].payload.Find("reward_amount");
  ASSERT_NE(amount, nullptr);
  // The amount keeps its int32_t type inside the payload, and a zero is sent like any other value.
  ASSERT_TRUE(amount->Is<int32_t>());
  EXPECT_EQ(amount->As<int32_t>(), 0);
  EXPECT_EQ(steps[1].Text("reward_product"), "unknown");
}

}  // namespace ryads_event_report_test
