/*
 * Drives the career's server answers through a real manager and player and checks what can be seen
 * afterwards: which friends are placed and found, when a request is repeated, what a reward leaves
 * owed, and how prizes read and pay out. Most tests run a table of cases against the same objects,
 * so state carries over from case to case unless it is set again. Time moves only where a test
 * steps it, which makes exact comparisons of request times possible.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "career/core/CareerManager.h"
#include "engine/Time.h"
#include "persistence/PlayerData.h"
#include "protocol/career.pb.h"
#include "testing/career/CareerTestFixture.h"

namespace {

using protocol::friend_progress;
using protocol::user_info_update;
using Placed = std::map<int32_t, std::vector<std::string>>;

// Adds a ten-stage track to the shared career fixture, with helpers that feed in friends and
// flatten the results into comparable strings.
class CareerExchangeTest : public career_test::CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    Build({{5, 0}, {5, 0}});  // stage ids and track positions 1..10
  }
  void TearDown() override {
    // The hooks are static and outlive each test. One of them captures a test's local map by
    // reference, so it must be gone before another test triggers it.
    CareerManager::isFriend = {};
    CareerManager::placeFriends = {};
    CareerManager::skillFacts = {};
    CareerTest::TearDown();
  }
  // Takes one JSON object of general settings. The cases rely on each load replacing the last: a
  // limit left over from an earlier row would change the later results.
  void Limits(const std::string& generalRow) {
    Load(R"({"generalList": [)" + generalRow + "]}");
    manager->ParseGeneralList();
  }
  // Friends named by user id, each at a stage.
  void Receive(const std::vector<std::pair<std::string, int32_t>>& friends) {
    // Goes in through the same call as a server answer. An empty list still makes an answer, one
    // without friends.
    protocol::career_friends_progress data;
    for (const auto& [id, stage] : friends) {
      friend_progress* f = data.add_progress();
      f->set_user_id(id);
      f->set_stage(stage);
    }
    career->OnCareerFriendsProgressReceived(&data);
  }
  // Joins user and stage, as in "e@8", so one comparison checks members, stages and order.
  static std::vector<std::string> Ids(const std::vector<friend_progress>& list) {
    std::vector<std::string> out;
    for (const friend_progress& f : list) out.push_back(f.user_id() + "@" + std::to_string(f.stage()));
    return out;
  }
  Placed PlacedNow() const {
    Placed out;
    for (const auto& [stage, list] : career->PlacedFriends())
      for (const friend_progress& f : list) out[stage].push_back(f.user_id());
    return out;
  }
};

// Each row gives the settings, the player's stage, the friends in server order and the expected
// placement. In the row with five ahead, the friends sort to stages 4, 5, 6, 7, 8 and the limit of
// 2 keeps b and d.
TEST_F(CareerExchangeTest, FriendsArePlacedNearestFirstWithinTheLimits) {
  struct Case {
    const char* name;
    std::string limits;
    int32_t current;
    std::vector<std::pair<std::string, int32_t>> friends;
    Placed placed;
  } cases[] = {
      {"stage 0 reads as stage 1", "{}", 3, {{"a", 0}, {"b", 0}}, {{1, {"a", "b"}}}},
      {"stage 0 under a minimum of 1", R"({"CareerFriendsStageMin": 1})", 3, {{"a", 0}, {"b", 0}}, {}},
      {"two nearest of five ahead",
       R"({"CareerFriendsAboveMax": 2})",
       3,
       {{"a", 8}, {"b", 4}, {"c", 6}, {"d", 5}, {"e", 7}},
       {{4, {"b"}}, {5, {"d"}}}},
      {"one group ahead", R"({"CareerFriendsAboveGroupMax": 1})", 3, {{"a", 5}, {"b", 4}, {"c", 4}}, {{4, {"b"}}}},
      {"two groups ahead stop at the second group's first",
       R"({"CareerFriendsAboveGroupMax": 2})",
       3,
       {{"a", 4}, {"b", 4}, {"c", 4}, {"d", 5}, {"e", 5}},
       {{4, {"a", "b", "c"}}, {5, {"d"}}}},
      {"four of six on the player's stage",
       "{}",
       3,
       {{"a", 3}, {"b", 3}, {"c", 3}, {"d", 3}, {"e", 3}, {"f", 3}},
       {{3, {"a", "b", "c", "d"}}}},
      {"nearest behind first", R"({"CareerFriendsBelowMax": 1})", 4, {{"a", 1}, {"b", 3}, {"c", 2}}, {{3, {"b"}}}},
      {"a stage the track does not know", "{}", 3, {{"a", 99}, {"b", -2}, {"c", 10}}, {{10, {"c"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limits and the current stage are read while the answer is handled, so both must be set
    // before Receive.
    Limits(c.limits);
    career->currentStageId = c.current;
    Receive(c.friends);
    // The manager is shared by all rows, so this also shows that a new answer replaces the earlier
    // placement.
    EXPECT_EQ(PlacedNow(), c.placed);
    EXPECT_TRUE(career->FriendCareerProgressReceived());
  }
  EXPECT_GE(Warnings("unknown stage 99"), 1u);
}

TEST_F(CareerExchangeTest, PlacedFriendsReachTheMapAndTheLookupsBeyondTheChapter) {
  Placed toMap;
  CareerManager::placeFriends = [&toMap](const CareerManager::FriendsByStage& friends) {
    for (const auto& [stage, list] : friends)
      for (const friend_progress& f : list) toMap[stage].push_back(f.user_id());
  };
  CareerManager::isFriend = [](const std::string& id) { return id != "stranger"; };
  career->currentStageId = 5;
  // Placing does not ask isFriend, so the stranger is placed at stage 3 and only the lookups above
  // and below drop them.
  Receive({{"a", 1}, {"b", 2}, {"stranger", 3}, {"c", 3}, {"d", 7}, {"e", 8}, {"f", 8}, {"g", 9}});
  EXPECT_EQ(toMap, PlacedNow());

  EXPECT_EQ(Ids(career->GetFriendsAtStage(8)), (std::vector<std::string>{"e@8", "f@8"}));
  EXPECT_TRUE(career->GetFriendsAtStage(4).empty());
  // Highest stage first; a stage is added whole even past the limit.
  EXPECT_EQ(Ids(career->GetFriendsAbove(5, 0)), (std::vector<std::string>{"g@9", "e@8", "f@8", "d@7"}));
  // Stage 7 gives one friend, still under the limit of 2, so stage 8 is added with both of its
  // friends. That makes three, and stage 9 is not visited.
  EXPECT_EQ(Ids(career->GetFriendsAbove(6, 2)), (std::vector<std::string>{"e@8", "f@8", "d@7"}));
  // The walk drops the stranger at stage 3, and a is left out for standing on stage 1.
  EXPECT_EQ(Ids(career->GetFriendsBelow(5, 0)), (std::vector<std::string>{"c@3", "b@2"}));
  // Stage 1 is never listed behind, even asked from stage 2.
  EXPECT_TRUE(career->GetFriendsBelow(2, 0).empty());

  career->ResetFriendCareerProgress();
  EXPECT_TRUE(career->PlacedFriends().empty());
  EXPECT_FALSE(career->FriendCareerProgressReceived());
  EXPECT_EQ(career->LastFriendCareerProgressRequestTime(), -1);
}

// Watches the recorded request time, which moves exactly when a request is judged due.
TEST_F(CareerExchangeTest, FriendsAreAskedAgainOnlyWhenTheAnswerIsStaleOrMissing) {
  career->friendProgressRequestTimer = 100;
  const double start = engine::Time::timeAsDouble();
  career->MakeCareerFriendsProgressRequest();
  EXPECT_EQ(career->LastFriendCareerProgressRequestTime(), start);
  StepSeconds(10.0, 0.25);
  // Unanswered, but made at time 0 (this fixture's start) only the timer repeats it.
  career->MakeCareerFriendsProgressRequest();
  EXPECT_EQ(career->LastFriendCareerProgressRequestTime(), start);
  // 10 and 91 seconds make 101 since the first request, just past the timer of 100.
  StepSeconds(91.0, 0.25);
  career->MakeCareerFriendsProgressRequest();
  const double second = engine::Time::timeAsDouble();
  EXPECT_EQ(career->LastFriendCareerProgressRequestTime(), second);
  // Made later and still unanswered: asked at once.
  StepSeconds(1.0, 0.25);
  career->MakeCareerFriendsProgressRequest();
  const double third = engine::Time::timeAsDouble();
  EXPECT_EQ(career->LastFriendCareerProgressRequestTime(), third);
  // Answered: quiet until the timer runs out.
  Receive({});
  // 50 seconds after the third request is within the timer, and the empty answer above has closed
  // that request.
  StepSeconds(50.0, 0.25);
  career->MakeCareerFriendsProgressRequest();
  EXPECT_EQ(career->LastFriendCareerProgressRequestTime(), third);
}

// In the row with the bag first, the 500 coins behind it are not owed, because only the first
// prize is looked at.
TEST_F(CareerExchangeTest, RewardsKeepTheRecordAndOweOnlyCurrencies) {
  struct Case {
    const char* name;
    std::vector<std::pair<user_info_update::type_enum, int32_t>> prizes;
    int32_t coinsOwed, cashOwed;
  } cases[] = {
      {"a bag first", {{user_info_update::Product, 1}, {user_info_update::Coins, 500}}, 0, 0},
      {"coins first", {{user_info_update::Coins, 250}}, 250, 0},
      {"cash first", {{user_info_update::Cash, 7}}, 0, 7},
      {"nothing", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The player is shared by all rows, so each one starts with nothing owed.
    player->coinsRewardStillToBeCollected = 0;
    player->cashRewardStillToBeCollected = 0;
    protocol::career_reward reward;
    for (const auto& [type, amount] : c.prizes) {
      user_info_update* p = reward.add_prize();
      p->set_type(type);
      p->set_delta_amount(amount);
      p->set_final_amount(amount);
    }
    career->CareerRewardReceived(reward);
    EXPECT_EQ(player->coinsRewardStillToBeCollected, c.coinsOwed);
    EXPECT_EQ(player->cashRewardStillToBeCollected, c.cashOwed);
    // The whole record is kept, including prizes that leave nothing owed.
    EXPECT_EQ(career->GetCareerReward().prize_size(), static_cast<int>(c.prizes.size()));
  }
}

TEST_F(CareerExchangeTest, PrizeTextsAndPayouts) {
  // Registers a product directly in the configuration, since the texts and payouts look up its
  // type there.
  auto product = [this](int32_t id, const std::string& type) {
    auto data = std::make_shared<ProductData>();
    data->id = "p" + std::to_string(id);
    data->productId = id;
    data->productType = type;
    manager->productsDictionary.Add(data->id, data);
  };
  product(3001, "type_bag");
  product(99990, "type_daily_spin");
  product(50013, "type_cup_event_ticket");
  // Knows a single stat, so 9002 stands for one without facts.
  CareerManager::skillFacts = [](int32_t id) -> std::optional<CareerManager::SkillFacts> {
    if (id == 9001) return CareerManager::SkillFacts{5, "skill_power"};
    return std::nullopt;
  };
  auto update = [](user_info_update::type_enum type, int32_t amount, int32_t productId = 0) {
    user_info_update u;
    u.set_type(type);
    u.set_delta_amount(amount);
    u.set_product_id(productId);
    return u;
  };
  struct Case {
    const char* name;
    user_info_update prize;
    std::string text;
  } cases[] = {
      {"coins", update(user_info_update::Coins, 12345), "12,345"},
      {"cash", update(user_info_update::Cash, 1000), "1,000"},
      {"a bag", update(user_info_update::Product, 2, 3001), "x2"},
      {"a daily spin", update(user_info_update::Product, 3, 99990), "x3"},
      {"another product", update(user_info_update::Product, 1, 50013), ""},
      {"a stat at level 5", update(user_info_update::Product, 2, 9001), "+10% skill_power"},
      {"an unknown stat", update(user_info_update::Product, 2, 9002), ""},
      {"experience", update(user_info_update::Xp, 40), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CareerManager::GetPrizeInfoAmountText(&c.prize), c.text);
  }
  EXPECT_EQ(CareerManager::GetPrizeInfoAmountText(nullptr), "x 0");
  EXPECT_EQ(career->GetPrizeInfoAmountText({"p", "coins", 0}, 1500), "1,500");
  // "bag" is neither coins nor cash, so it is handled as a product; the "x4" comes from the type
  // registered for 3001, not from this word.
  EXPECT_EQ(career->GetPrizeInfoAmountText({"p", "bag", 3001}, 4), "x4");
  EXPECT_EQ(career->GetPrizeInfoAmountText({"p", "", 9001}, 1), "+5% skill_power");

  const CareerManager::CareerPrizeData missing = career->GetCareerPrizeData("nowhere");
  EXPECT_EQ(missing.purchaseType, "coins");
  EXPECT_EQ(Warnings("Couldn't find career prize nowhere"), 1u);

  // Known balances make the payouts checkable: 10 + 90 coins give 100, and 1 + 4 cash give 5.
  player->userData.softCurrency = 10;
  player->userData.hardCurrency = 1;
  CareerManager::AssignRewardPrize(update(user_info_update::Coins, 90));
  CareerManager::AssignRewardPrize(update(user_info_update::Cash, 4));
  CareerManager::AssignRewardPrize(update(user_info_update::Product, 2, 3001));
  CareerManager::AssignRewardPrize(update(user_info_update::Product, 1, 50013));
  EXPECT_EQ(player->userData.softCurrency, 100u);
  EXPECT_EQ(player->userData.hardCurrency, 5u);
  // An assertion rather than an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(player->GetBagsInfo(3001).has_value());
  EXPECT_EQ(player->GetBagsInfo(3001)->quantity, 2);
  // The ticket's type has no payout branch, so the player never receives it.
  EXPECT_FALSE(player->GetProductInfo(50013).has_value());
}

}  // namespace
