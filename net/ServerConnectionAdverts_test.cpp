/*
 * Feeds video advert answers to an open connection and checks which feature hooks fire and in what
 * order. The fixture points the hooks at lambdas that each append a short text to one shared list,
 * `heard`, so an expected list fixes the order as well as the calls. Answers are built in memory
 * and handed straight to the handlers; only outgoing requests are looked up at the peer. The
 * ladder's goods are paid by net::PayVideoAdsReward, which OnVideoAdsResponse does not call, so
 * one test calls it by itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/FeatureServices.h"
#include "net/VideoAdsRewards.h"
#include "persistence/PlayerData.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::req;
using protocol::video_ads_response;
using F = net::FeatureServices;

class AdvertsTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    F::hideWaitingPanel = [this] { heard.push_back("hide wait"); };
    // The placement arrives as its number: "cooldown 2 40" is openTimedBag with 40 seconds.
    F::resetAdvertCooldown = [this](int32_t p, int32_t s) {
      heard.push_back("cooldown " + std::to_string(p) + " " + std::to_string(s));
    };
    F::progressiveLadderAdvanced = [this](const protocol::video_progressive& l) {
      heard.push_back("ladder " + std::to_string(l.prize_index()));
    };
    F::progressiveRewardShown = [this](bool ok) { heard.push_back(ok ? "progressive shown" : "progressive failed"); };
    F::timedBagAdvertReward = [this] { heard.push_back("timed bag reward"); };
    F::cupEventExtraLife = [this](bool ok) { heard.push_back(ok ? "extra life" : "extra life failed"); };
    // The hook runs on a refusal too, with an empty optional, noted as "card failed".
    F::commonBagCard = [this](const std::optional<BagsProduct>& c) {
      heard.push_back(c ? "card " + std::to_string(c->id) : "card failed");
    };
    F::timedBagsReduced = [this](const std::vector<protocol::user_timed_bag>& b) {
      heard.push_back("timed bags " + std::to_string(b.size()));
    };
    F::rewardedVideoShown = [this](int32_t p, const std::string& r) { heard.push_back(r + " " + std::to_string(p)); };
  }
  // Fills the data of several placements at once, each with its own cooldown (30, 40, 50), so a
  // handler that reads another placement's data shows the wrong number. The prize and the timed
  // bag are there in failed answers too: only the result can hold the reward back.
  static video_ads_response Answer(video_ads_response::placement_id placement, video_ads_response::video_result_id result) {
    video_ads_response a;
    a.set_placement(placement);
    a.set_result(result);
    protocol::video_ads* d = a.mutable_video_ads_data();
    d->mutable_video_progressive_reward_data()->set_cooldown(30);
    d->mutable_video_progressive_reward_data()->set_prize_index(2);
    d->mutable_video_open_timed_bag_data()->set_cooldown(40);
    d->mutable_video_cup_event_data()->set_cooldown(50);
    protocol::item_won* won = a.add_indexed_prizes_result();
    won->set_items_id(150);
    won->set_quantity(1);
    a.add_user_timed_bags_result()->set_slot(1);
    return a;
  }
  PlayerData* player = nullptr;
  std::vector<std::string> heard;
};

// A ladder step's bag gives its contents in the reward's answer: they are paid
// there with the currencies, once per advert, however often the answer comes.
TEST_F(AdvertsTest, ALadderBagsContentsArePaidByTheRewardsAnswerOnce) {
  player->userData.softCurrency = 1000;
  player->dailySpinOwned = 0;
  video_ads_response answer = Answer(video_ads_response::progressiveReward, video_ads_response::Success);
  protocol::video_progressive* ladder = answer.mutable_video_ads_data()->mutable_video_progressive_reward_data();
  // Product 8000 is the soft currency, so 100 of it lifts 1000 to 1100; 2 of 99990 lift
  // dailySpinOwned from 0 to 2.
  for (const auto& [id, quantity] : {std::pair{8000, 100}, std::pair{99990, 2}}) {
    protocol::item_won* given = ladder->add_given_items();
    given->set_items_id(id);
    given->set_quantity(quantity);
  }
  // Both calls carry the same token, so both payouts get the same key and the second changes
  // nothing. Paid twice, the values would be 1200 and 4.
  for (int i = 0; i < 2; ++i) net::PayVideoAdsReward(answer, "bag-advert-token");
  EXPECT_EQ(player->userData.softCurrency, 1100u);
  EXPECT_EQ(player->dailySpinOwned, 2);
}

// Refusals differ: the ladder, the cup event and the common-bag card tell their own hook of the
// failure, while the two timed bag placements stop without a word.
TEST_F(AdvertsTest, EachPlacementAppliesOnlyASuccessAndReportsOnlyThat) {
  using V = video_ads_response;
  using L = std::vector<std::string>;
  struct Case {
    V::placement_id placement;
    V::video_result_id result;
    L expected;
  };
  // A success sets the cooldown before the reward's hook, and the "success" report comes last.
  // Unknown is a listed value, number 3, so it passes the has_placement check and ends in the
  // switch's default branch, which only reports.
  const std::vector<Case> cases = {
      {V::progressiveReward, V::Success, {"hide wait", "cooldown 1 30", "ladder 2", "progressive shown", "success 1"}},
      {V::progressiveReward, V::CooldownNotExpired, {"hide wait", "progressive failed"}},
      {V::openTimedBag, V::Success, {"hide wait", "cooldown 2 40", "timed bag reward", "success 2"}},
      {V::openTimedBag, V::VideoDisabled, {"hide wait"}},
      {V::Cupevent, V::Success, {"hide wait", "cooldown 4 50", "extra life", "success 4"}},
      {V::Cupevent, V::NotEligible, {"hide wait", "extra life failed"}},
      {V::bagcommoncard, V::Success, {"hide wait", "card 150", "success 5"}},
      {V::bagcommoncard, V::GenericError, {"hide wait", "card failed"}},
      {V::timedBagReduceTime, V::Success, {"hide wait", "timed bags 1", "success 6"}},
      {V::timedBagReduceTime, V::AllVideoDisabled, {"hide wait"}},
      {V::Unknown, V::Success, {"hide wait", "success 3"}},
      {V::Unknown, V::GenericError, {"hide wait"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    // Emptied for each case, or card 150 won in one would still count as owned in the next.
    player->productsOwned.clear();
    sc->OnVideoAdsResponse(Answer(c.placement, c.result));
    EXPECT_EQ(heard, c.expected) << V::placement_id_Name(c.placement) << " " << V::video_result_id_Name(c.result);
    // Only a successful card is added to the profile.
    EXPECT_EQ(player->OwnProduct(150), c.placement == V::bagcommoncard && c.result == V::Success);
  }
}

TEST_F(AdvertsTest, ACommonBagCardWithoutAPrizeFailsAndACurrencyCardIsShownButNotApplied) {
  video_ads_response empty = Answer(video_ads_response::bagcommoncard, video_ads_response::Success);
  // The result still says success; with no prize to read, the handler passes an empty card and
  // returns before the "success 5" report.
  empty.clear_indexed_prizes_result();
  sc->OnVideoAdsResponse(empty);
  EXPECT_EQ(heard, (std::vector<std::string>{"hide wait", "card failed"}));

  heard.clear();
  player->userData.softCurrency = 10;
  video_ads_response coins = Answer(video_ads_response::bagcommoncard, video_ads_response::Success);
  // A currency is paid by amount, 10 + 500 = 510, and skips MarkNewItem, but is still shown as a
  // card.
  coins.mutable_indexed_prizes_result(0)->set_items_id(PlayerData::SOFT_CURRENCY_PRODUCT_ID);
  coins.mutable_indexed_prizes_result(0)->set_quantity(500);
  sc->OnVideoAdsResponse(coins);
  EXPECT_EQ(heard, (std::vector<std::string>{"hide wait", "card 8000", "success 5"}));
  // The answer pays the card's coins; the card only shows them.
  EXPECT_EQ(player->userData.softCurrency, 510u);
}

TEST_F(AdvertsTest, AResetTakesTheNewLadderOnlyForTheProgressivePlacementOnSuccess) {
  std::vector<std::string> resets;
  F::setProgressiveResetting = [&](bool on) { resets.push_back(on ? "resetting" : "done"); };
  F::progressiveLadderReset = [&](const protocol::video_progressive& l) { resets.push_back("ladder " + std::to_string(l.prize_index())); };
  sc->RequestVideoAdsResetProgressive("progressiveReward");
  ASSERT_TRUE(Reaches(req::VideoAdsResetProgressiveRequest, 1));
  // The request raises the flag itself, before any answer has come.
  EXPECT_EQ(resets, std::vector<std::string>{"resetting"});

  using R = protocol::video_ads_reset_progressive_response;
  // Only the last pair passes both checks: the first stops at the placement, the second at the
  // result, and neither adds an entry.
  for (auto [placement, result] : {std::pair{R::Unknown, R::Success}, std::pair{R::progressiveReward, R::GenericError},
                                   std::pair{R::progressiveReward, R::Success}}) {
    R a;
    a.set_placement(placement);
    a.set_result(result);
    a.mutable_video_ads_data()->mutable_video_progressive_reward_data()->set_prize_index(0);
    sc->OnVideoAdsResetProgressiveResponse(a);
  }
  EXPECT_EQ(resets, (std::vector<std::string>{"resetting", "ladder 0"}));
}

TEST_F(AdvertsTest, TokensGoOutAndComeBackUnlessEmpty) {
  std::vector<std::string> tokens;
  F::videoAdsToken = [&](const protocol::video_ads_token_response& t) { tokens.push_back(t.token()); };
  sc->SendVideoAdsTokenRequest("me_progressiveReward_prov", "prov");
  sc->OnVideoAdsFinished("tok-1");
  // The end request is sent second, so its arrival is awaited before both requests are read.
  ASSERT_TRUE(Reaches(req::VideoAdsEndRequest, 1));
  EXPECT_EQ(SentOf(req::VideoAdsTokenRequest).at(0).video_ads_token_request_data().sid(), "me_progressiveReward_prov");
  EXPECT_EQ(SentOf(req::VideoAdsEndRequest).at(0).video_ads_end_request_data().token(), "tok-1");
  for (const char* token : {"", "tok-2"}) {
    protocol::video_ads_token_response t;
    t.set_token(token);
    sc->OnVideoAdsTokenResponse(t);
  }
  // An empty token is the server's refusal: it reaches the advert manager, which fails the show at once.
  EXPECT_EQ(tokens, (std::vector<std::string>{"", "tok-2"}));
}

}  // namespace
