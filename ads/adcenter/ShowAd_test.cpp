/*
 * Drives single show requests against a manager with fake placements and checks which placement
 * runs, what the caller hears and in what order. Each test initializes the manager, marks
 * placements ready, requests a show into a ShowOutcome, then plays the outside world itself: it
 * answers the held token and reward callbacks, publishes shown or revenue events, and steps time
 * past the time-outs. Nothing ends a show unless the test sends the event or lets a timer run out,
 * so the order of those calls is what is being tested. ShowOutcome keeps lists, so a callback that
 * ran twice shows up as a size of two.
 */
#include "ads/adcenter/ShowAd.h"

#include <gtest/gtest.h>

#include "ads/adcenter/AdCenterTestSupport.h"
#include "testing/EngineFixture.h"

namespace adcenter_show_test {

using namespace adcenter_testing;

// An ad "video" over rewarded placements A and B, and an ad "inter" over interstitial I.
class ShowAdTest : public EngineFixture {
 protected:
  // The guard time-out is fixed here because the guard test steps to just before and just after 30
  // seconds. StartGuard reads the value at each show, so it has to be set before the first
  // request.
  void SetUp() override {
    EngineFixture::SetUp();
    manager_ = CreateWith<TestAdCenterManager>("AdCenter");
    manager_->showGuardTimeoutSeconds = 30.0f;
  }
  // The order inside an ad is its waterfall: for "video", index 0 is A and index 1 is B. "inter"
  // has one placement, so advancing it leads back to index 0.
  void Initialize() {
    manager_->Initialize({ConfigurationOf({PlacementOf("A", PlacementType::RewardedVideo),
                                           PlacementOf("B", PlacementType::RewardedVideo),
                                           PlacementOf("I", PlacementType::Interstitial)},
                                          {{"video", {"A", "B"}}, {"inter", {"I"}}})});
  }
  // Dereferences without a check, so the id must be one that Initialize has configured.
  FakePlacement& P(const std::string& id) { return *manager_->configurator->Created(id); }
  // Publishes the end of a show through the shared events object, the way to every request
  // subscribed to that placement. Without this call a started show stays open until its guard
  // fires.
  void Shown(const std::string& id, ShowResult result, bool clicked = false, std::string network = "Desktop") {
    manager_->Events()->OnPlacementShown(manager_->configurator->Created(id), AdShownData{result, clicked, network});
  }

  TestAdCenterManager* manager_ = nullptr;
};

// Being ready is asked of the ad's current placement, not of its whole waterfall. With the index
// at 0, a ready B does not help while A is not ready, so the first request fails before it asks
// for a token. The preload then moves the index to B, and the same request goes through.
TEST_F(ShowAdTest, TheCurrentPlacementDecidesReadinessAndAPreloadMakesTheReadyOneCurrent) {
  Initialize();
  P("B").ready = true;
  ShowOutcome first;
  RequestShow(*manager_, "video", first);
  ASSERT_EQ(first.shown.size(), 1u);
  EXPECT_EQ(first.shown[0].Result, ShowResult::Failed);
  EXPECT_TRUE(first.shown[0].NetworkName.empty());
  EXPECT_TRUE(first.rewards.empty());
  EXPECT_TRUE(manager_->tokenRequests.empty());

  bool preloaded = false;
  manager_->PreloadAd("video", [&preloaded](bool ok) { preloaded = ok; });
  EXPECT_TRUE(preloaded);
  // B was ready already, so the preload only had to select it and loaded nothing.
  EXPECT_EQ(P("B").preloads, 0);
  ShowOutcome second;
  RequestShow(*manager_, "video", second);
  ASSERT_EQ(manager_->tokenRequests, (std::vector<std::string>{"video"}));
  manager_->pendingToken(std::string("raw:tok-1"));
  EXPECT_EQ(P("B").shows, 1);
  EXPECT_EQ(P("B").tokens, (std::vector<std::string>{"tok-1"}));
  EXPECT_EQ(P("B").reportingNames.back(), "video");
  EXPECT_TRUE(P("B").showing);
  Shown("B", ShowResult::Success);
  EXPECT_FALSE(P("B").showing);
  // B was index 1 of two, so the advance on its shown event wraps to 0.
  EXPECT_EQ(manager_->GetAd("video")->CurrentPlacementIndex, 0);
  EXPECT_EQ(manager_->GetAd("video")->RawToken, "raw:tok-1");
  // The reward is asked with the raw answer, then granted.
  ASSERT_EQ(manager_->rewardRequests, (std::vector<std::string>{"video raw:tok-1"}));
  // The any must hold exactly the reward type that the show was requested with, or the any_cast in
  // the reward callback throws.
  manager_->pendingReward(true, std::any(FakeReward{25}));
  EXPECT_EQ(second.order, (std::vector<std::string>{"shown", "reward"}));
  ASSERT_EQ(second.rewards.size(), 1u);
  EXPECT_TRUE(second.rewards[0].first);
  EXPECT_EQ(second.rewards[0].second->coins, 25);
}

// Selection scans from index 0 and takes the first ready placement, wherever the index stood. Here
// the index starts at 1 on B, A is chosen and becomes index 0, and its shown event moves the index
// on to 1.
TEST_F(ShowAdTest, TheFirstReadyPlacementServesAndTheNextOneBecomesCurrent) {
  Initialize();
  P("A").ready = P("B").ready = true;
  manager_->GetAd("video")->SetCurrentPlacement(1);
  ShowOutcome outcome;
  RequestShow(*manager_, "video", outcome);
  manager_->pendingToken(std::string("raw:t"));
  EXPECT_EQ(P("A").shows, 1);
  EXPECT_EQ(P("B").shows, 0);
  Shown("A", ShowResult::Success);
  EXPECT_EQ(manager_->GetAd("video")->CurrentPlacementIndex, 1);
}

// A rewarded show that reached its shown event owes the caller a reward outcome even when nothing
// was earned. RequestReward answers false by itself for a result other than Success, so the server
// hook stays untouched.
TEST_F(ShowAdTest, ARewardedShowThatDidNotSucceedGetsNoServerRequest) {
  Initialize();
  for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed}) {
    P("A").ready = true;
    // The shown event of the previous round moved the index to B, which is not ready; without this
    // reset the second request would be turned down before its token.
    manager_->GetAd("video")->SetCurrentPlacement(0);
    manager_->rewardRequests.clear();
    ShowOutcome outcome;
    RequestShow(*manager_, "video", outcome);
    manager_->pendingToken(std::string("raw:t"));
    Shown(manager_->GetAd("video")->GetCurrentPlacement()->Id(), result);
    ASSERT_EQ(outcome.shown.size(), 1u);
    EXPECT_EQ(outcome.shown[0].Result, result);
    ASSERT_EQ(outcome.rewards.size(), 1u);
    EXPECT_FALSE(outcome.rewards[0].first);
    EXPECT_EQ(outcome.order, (std::vector<std::string>{"shown", "reward"}));
    EXPECT_TRUE(manager_->rewardRequests.empty());
  }
}

// The answer is held past the reward time-out: nothing at 4.8 seconds, false by 5.2. The time-out
// leaves a flag on the request, and the late success then finds that flag and is dropped. The
// second half shows a refusal in time, which gives false with no response value.
TEST_F(ShowAdTest, ALateRewardAnswerGivesFalseOnceAtTheTimeOutAndARefusalGivesFalse) {
  Initialize();
  P("A").ready = true;
  ShowOutcome late;
  RequestShow(*manager_, "video", late);
  manager_->pendingToken(std::string("raw:t"));
  Shown("A", ShowResult::Success);
  StepSeconds(4.8, 0.1);
  EXPECT_TRUE(late.rewards.empty());
  StepSeconds(0.4, 0.1);
  ASSERT_EQ(late.rewards.size(), 1u);
  EXPECT_FALSE(late.rewards[0].first);
  manager_->pendingReward(true, std::any(FakeReward{5}));
  EXPECT_EQ(late.rewards.size(), 1u);

  // The first show moved the index to B, so B has to be the ready one for the second request.
  P("A").ready = false;
  P("B").ready = true;
  ShowOutcome refused;
  RequestShow(*manager_, "video", refused);
  manager_->pendingToken(std::string("raw:t2"));
  Shown("B", ShowResult::Success);
  manager_->pendingReward(false, std::any());
  ASSERT_EQ(refused.rewards.size(), 1u);
  EXPECT_FALSE(refused.rewards[0].first);
  EXPECT_FALSE(refused.rewards[0].second.has_value());
}

// A missing or empty raw answer is rejected before extraction; the other two reach
// ExtractTokenFromRaw and must yield no token or an empty one. The request ends as failed before
// it subscribes to the placement. Rewards are asked for only from a shown event, so the reward
// callback stays silent.
TEST_F(ShowAdTest, AnUnusableTokenShowsNothingAndCallsNoRewardCallback) {
  Initialize();
  for (std::optional<std::string> raw : {std::optional<std::string>(), std::optional<std::string>(""),
                                          std::optional<std::string>("not-a-token"), std::optional<std::string>("raw:")}) {
    P("A").ready = true;
    ShowOutcome outcome;
    RequestShow(*manager_, "video", outcome);
    manager_->pendingToken(raw);
    ASSERT_EQ(outcome.shown.size(), 1u);
    EXPECT_EQ(outcome.shown[0].Result, ShowResult::Failed);
    EXPECT_TRUE(outcome.rewards.empty());
  }
  EXPECT_EQ(P("A").shows, 0);
}

// The second request finds the placement showing, so it subscribes and returns without another
// Show. One event then answers both, and each request advances the ad on its own. That makes the
// index move twice for a single advert.
TEST_F(ShowAdTest, RequestsOnAShowingPlacementEndWithItsNextShownEventEachAdvancingTheAd) {
  Initialize();
  P("I").ready = true;
  ShowOutcome first;
  ShowOutcome second;
  RequestShow(*manager_, "inter", first);
  RequestShow(*manager_, "inter", second);
  EXPECT_EQ(P("I").shows, 1);
  Shown("I", ShowResult::Success, true);
  ASSERT_EQ(first.shown.size(), 1u);
  ASSERT_EQ(second.shown.size(), 1u);
  EXPECT_TRUE(second.shown[0].Clicked);
  EXPECT_TRUE(first.rewards.empty());
  EXPECT_EQ(manager_->GetAd("inter")->CurrentPlacementIndex, 0);

  // With three placements the index tells one advance per request from none, one or four.
  auto* wide = CreateWith<TestAdCenterManager>("Wide");
  wide->Initialize({ConfigurationOf({PlacementOf("X", PlacementType::Interstitial),
                                     PlacementOf("Y", PlacementType::Interstitial),
                                     PlacementOf("Z", PlacementType::Interstitial)},
                                    {{"lobby", {"X", "Y", "Z"}}})});
  wide->configurator->Created("X")->ready = true;
  ShowOutcome a;
  ShowOutcome b;
  RequestShow(*wide, "lobby", a);
  RequestShow(*wide, "lobby", b);
  EXPECT_EQ(wide->configurator->Created("X")->shows, 1);
  wide->Events()->OnPlacementShown(wide->configurator->Created("X"), AdShownData{ShowResult::Success, false, "Desktop"});
  EXPECT_EQ(a.shown.size(), 1u);
  EXPECT_EQ(b.shown.size(), 1u);
  // Two requests take the index from 0 to 1 to 2. One advance would leave 1, and with two
  // placements a double advance would look like none.
  EXPECT_EQ(wide->GetAd("lobby")->CurrentPlacementIndex, 2);
}

// The guard starts before the token request and covers both waits, for the token and for the shown
// event. At 29.5 seconds the request is still open, at 30.5 it has failed and the placement's
// showing flag is cleared. Were the flag left set, later requests would subscribe to a show that
// never ends.
TEST_F(ShowAdTest, AShowThatNothingEndsFailsAtTheGuardAndFreesThePlacement) {
  Initialize();
  P("I").ready = true;
  ShowOutcome stuck;
  RequestShow(*manager_, "inter", stuck);
  EXPECT_TRUE(P("I").showing);
  StepSeconds(29.5, 0.1);
  EXPECT_TRUE(stuck.shown.empty());
  StepSeconds(1.0, 0.1);
  ASSERT_EQ(stuck.shown.size(), 1u);
  EXPECT_EQ(stuck.shown[0].Result, ShowResult::Failed);
  EXPECT_FALSE(P("I").showing);
  // A shown event after the guard is too late for this request.
  Shown("I", ShowResult::Success);
  EXPECT_EQ(stuck.shown.size(), 1u);

  // A token hook that never calls back ends the same way.
  P("A").ready = true;
  ShowOutcome noToken;
  RequestShow(*manager_, "video", noToken);
  StepSeconds(30.5, 0.1);
  ASSERT_EQ(noToken.shown.size(), 1u);
  EXPECT_EQ(noToken.shown[0].Result, ShowResult::Failed);
  // The token callback checks whether the request has already ended, so a late token starts no
  // show.
  manager_->pendingToken(std::string("raw:late"));
  EXPECT_EQ(P("A").shows, 0);
  EXPECT_TRUE(noToken.rewards.empty());
}

TEST_F(ShowAdTest, AShowBeforeInitializationWaitsForItOrFailsAtThePreloadTimeOut) {
  manager_->configurator->endAtOnce = false;
  Initialize();
  ShowOutcome waiting;
  RequestShow(*manager_, "inter", waiting);
  StepSeconds(1.0, 0.1);
  P("I").ready = true;
  manager_->configurator->end();
  EXPECT_EQ(P("I").shows, 1);
  // The show has started but has no shown event yet, so the caller has heard nothing.
  EXPECT_TRUE(waiting.shown.empty());

  auto* never = CreateWith<TestAdCenterManager>("Never");
  never->configurator->endAtOnce = false;
  never->Initialize({ConfigurationOf({}, {})});
  ShowOutcome failed;
  RequestShow(*never, "inter", failed);
  StepSeconds(5.2, 0.1);
  ASSERT_EQ(failed.shown.size(), 1u);
  EXPECT_EQ(failed.shown[0].Result, ShowResult::Failed);
}

// Revenue has its own subscription, made together with the shown one, so it reaches the caller
// while the show is still open.
TEST_F(ShowAdTest, RevenueReachesTheRequestThatSubscribed) {
  Initialize();
  P("I").ready = true;
  ShowOutcome outcome;
  RequestShow(*manager_, "inter", outcome);
  AdRevenueData revenue;
  revenue.RevenueAmount = 0.025;
  revenue.NetworkName = "Desktop";
  manager_->Events()->OnPlacementRevenueRegistered(manager_->configurator->Created("I"), revenue);
  ASSERT_EQ(outcome.revenues.size(), 1u);
  EXPECT_EQ(outcome.revenues[0].RevenueAmount, 0.025);
}

}  // namespace adcenter_show_test
