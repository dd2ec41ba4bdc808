/*
 * Checks prize selection on hand-built rows, then the event, stage, cup and notice records around
 * it. Levels supplies a row with ranges but no prizes, each test fills in what the row pays, and
 * Text flattens the answer so that one string comparison covers presence, order and content. One
 * test loads a sheet through the fixture to reach the rows by way of the configuration; the others
 * build their records in memory.
 */
#include "config/SpecialEventLoopPrizeParser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/records/CupTypeDescription.h"
#include "config/records/EventNoticeData.h"
#include "config/records/SpecialEventDescription.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

using RewardType = SpecialEventReward::Type;
using Row = SpecialEventLoopPrizeConfigurationInformations;

// No value becomes "none" and an empty list becomes "[]", so a test can tell the two answers
// apart.
std::string Text(const std::optional<std::vector<SpecialEventReward>>& rewards) {
  if (!rewards) return "none";
  std::string text;
  for (const SpecialEventReward& r : *rewards) {
    text += (text.empty() ? "" : ", ") + r.ToString();
  }
  return "[" + text + "]";
}

Row Levels(int32_t fromAttempt, int32_t toAttempt) {
  Row row;
  row.rewardId = "r";
  row.fromLevel = 1;
  row.toLevel = 10;
  row.fromAttempt = fromAttempt;
  row.toAttempt = toAttempt;
  return row;
}

TEST(SpecialEventLoopPrizeParserTest, TheFirstRowForTheLevelAndCollectionGivesItsPrizes) {
  Row first = Levels(0, 0);
  first.coins = 100;
  Row later = Levels(1, 99);
  later.randomCards = 1;
  Row onlyPrize = Levels(0, 0);
  onlyPrize.prizeId = "p";
  // This row covers attempt 0 as well and stands before the paying row in its case, so it is
  // matched first and must be passed over.
  Row nothing = Levels(0, 5);
  Row cards = Levels(0, 0);
  cards.commonCards = 2;
  cards.vipCards = 1;
  // Coins and cash get the fixed ids 8000 and 8001, while the extra item carries the row's own id,
  // 77.
  Row everything = Levels(0, 0);
  everything.coins = 5;
  everything.cash = 6;
  everything.premiumCards = 1;
  everything.extraItemId = 77;
  everything.extraItemQuantity = 2;
  Row unset;  // the defaults: 0 .. 0 levels never apply
  unset.coins = 9;
  struct Case {
    const char* name;
    std::vector<Row> rows;
    int32_t attempt, level;
    std::string expected;
  };
  // With the first two rows, attempt 0 fits only the coins row, attempt 5 only the row for 1 to
  // 99, and attempt 100 neither.
  const Case cases[] = {
      {"first collection", {first, later}, 0, 5, "[Coins 100 id:8000]"},
      {"fifth collection", {first, later}, 5, 5, "[RandomCard id:0]"},
      {"past every range", {first, later}, 100, 5, "none"},
      {"level above the range", {first, later}, 0, 11, "none"},
      {"no level yet counts as 10", {first}, 0, 0, "[Coins 100 id:8000]"},
      {"a prize id alone is a prize", {onlyPrize}, 0, 3, "[]"},
      {"a row with nothing is passed over", {nothing, first}, 0, 3, "[Coins 100 id:8000]"},
      {"cards one by one in kind order", {cards}, 0, 3, "[Common id:0, Common id:0, Vip id:0]"},
      {"every kind in order", {everything}, 0, 3, "[Coins 5 id:8000, Cash 6 id:8001, Premium id:0, ExtraItem 2 id:77]"},
      {"default ranges never apply", {unset}, 0, 1, "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(SpecialEventLoopPrizeParser::GetPrizeFromRows(c.rows, c.attempt, c.level)), c.expected) << c.name;
  }
}

TEST(SpecialEventLoopPrizeParserTest, ACardCountPastAnyRealPrizeIsCut) {
  Row row = Levels(0, 0);
  // The count fits an int32_t, so nothing but the cap stops the loop from building two billion
  // rewards.
  row.commonCards = 2'000'000'000;
  const auto rewards = SpecialEventLoopPrizeParser::GetPrizeFromRows({row}, 0, 1);
  // An assertion that ends the test is needed here, since the next line dereferences the optional.
  ASSERT_TRUE(rewards.has_value());
  EXPECT_EQ(rewards->size(), 100u);
}

TEST(SpecialEventRewardTest, EqualityIgnoresTheInfoText) {
  const SpecialEventReward a(RewardType::Coins, "one", 100, 8000);
  EXPECT_TRUE(a.Equals(SpecialEventReward(RewardType::Coins, "other", 100, 8000)));
  EXPECT_FALSE(a.Equals(SpecialEventReward(RewardType::Coins, "one", 101, 8000)));
  // The id stays 8000 although the type is now Cash, so the type alone makes the two differ.
  EXPECT_FALSE(a.Equals(SpecialEventReward(RewardType::Cash, "one", 100, 8000)));
}

class EventDescriptionSheetsTest : public config_test::SheetsFixture {};

// Stages 10 to 14 sit at positions 0 to 4, and only the one at position 1 has both a reward id and
// a cup. The two loaded rows split its attempts: coins at 0, cash from 1 to 9.
TEST_F(EventDescriptionSheetsTest, StagesAnswerByIdPositionAndTheirRowsOfPrizes) {
  Load(R"({"cupEventsStagePrizes": [
      {"rewardId": "r1", "fromLevel": 1, "toLevel": 99, "fromAttempt": 0, "toAttempt": 0, "coins": 100},
      {"rewardId": "r1", "fromLevel": 1, "toLevel": 99, "fromAttempt": 1, "toAttempt": 9, "cash": 2}]})");
  SpecialEventDescription event;
  for (int32_t key = 0; key < 5; ++key) {
    auto stage = std::make_shared<SpecialEventStageDescription>();
    stage->stageId = 10 + key;
    stage->stagePosition = key;
    stage->rewardId = key == 1 ? "r1" : "";
    stage->cup = key == 1 ? SpecialEventCup::Gold : SpecialEventCup::None;
    event.stages[key] = stage;
  }
  ASSERT_NE(event.GetStageById(12), nullptr);
  EXPECT_EQ(event.GetStageById(12)->stagePosition, 2);
  // Id 77 belongs to no stage, yet a stage object comes back whose position equals the number of
  // stages. Id 0 gives null instead, so callers cannot take a non-null answer as proof that the
  // stage exists.
  const auto past = event.GetStageById(77);
  ASSERT_NE(past, nullptr);
  EXPECT_EQ(past->stagePosition, 5) << "an unknown id stands past the last stage";
  EXPECT_EQ(event.GetStageById(0), nullptr);
  EXPECT_EQ(event.GetStageByPosition(4)->stageId, 14);
  EXPECT_EQ(event.GetStageByPosition(5), nullptr);

  SpecialEventStageDescription& stage = *event.stages.at(1);
  EXPECT_TRUE(stage.HasAnyPrize(0, 5));
  EXPECT_EQ(Text(stage.GetRewards(0, 5)), "[Coins 100 id:8000]");
  // Attempt 3 lies in the second row's range, while attempt 10 below lies past both and finds no
  // prize.
  EXPECT_EQ(Text(stage.GetRewards(3, 5)), "[Cash 2 id:8001]");
  EXPECT_FALSE(stage.HasAnyPrize(10, 5));
  // A stage without a cup or a prize id has no prize, whatever its rows say.
  EXPECT_FALSE(event.stages.at(0)->HasAnyPrize(0, 5));
  // No ticket product: nothing to pay.
  EXPECT_EQ(event.GetTicketCost(), 0);
}

TEST(EventDescriptionTextTest, StagesSortByPositionAndRecordsDescribeThemselves) {
  std::vector<std::shared_ptr<SpecialEventStageDescription>> stages;
  for (int32_t position : {3, 0, 2, 1}) {
    auto stage = std::make_shared<SpecialEventStageDescription>();
    // The id is derived from the position, so the sorted ids show directly whether the positions
    // are in order.
    stage->stageId = 100 + position;
    stage->stagePosition = position;
    stages.push_back(stage);
  }
  std::sort(stages.begin(), stages.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
  std::vector<int32_t> ids;
  for (const auto& stage : stages) ids.push_back(stage->stageId);
  EXPECT_EQ(ids, (std::vector<int32_t>{100, 101, 102, 103}));
  // A stage must compare equal to itself, or the "less than zero" test given to std::sort would
  // not be a valid ordering.
  EXPECT_EQ(stages[1]->CompareTo(stages[1].get()), 0);
  EXPECT_EQ(stages[1]->CompareTo(stages[3].get()), -1);
  EXPECT_EQ(stages[3]->CompareTo(stages[1].get()), 1);
  // Even the stage at position 0 ranks after null.
  EXPECT_EQ(stages[0]->CompareTo(nullptr), 1);

  CupTypeDescription cup;
  cup.name = "A";
  // The brackets appear only while there are no variants; with some, the names follow bare.
  EXPECT_EQ(cup.ToString(), "A, Variants: []");
  cup.variants.emplace_back(std::string("X"));
  cup.variants.emplace_back(std::string("Y"));
  EXPECT_EQ(cup.ToString(), "A, Variants: X, Y");
  EXPECT_EQ(cup.variants[1].ToString(), "Y");

  // Each prize field gets a different number, so two swapped columns would show in the text. The
  // attempt range 2 to 4 is not part of that text.
  Row row = Levels(2, 4);
  row.prizeId = "p9";
  row.coins = 10;
  row.cash = 2;
  row.commonCards = 1;
  row.premiumCards = 3;
  row.vipCards = 4;
  row.randomCards = 5;
  row.extraItemId = 77;
  row.extraItemQuantity = 6;
  EXPECT_EQ(row.ToString(),
            "This Prize -> r, fromLevel 1, toLevel 10, prizeId p9, coins: 10, cash: 2, common: 1, premium: 3, vip: 4, "
            "random: 5, extra item: 77, quantity: 6");
}

TEST(EventNoticeDataTest, LevelsAndPagesDecideWhereANoticeShows) {
  EventNoticeData onMain;
  onMain.pages = {"MainPage"};
  onMain.minLevel = 4;
  EventNoticeData anywhere;
  anywhere.pages = {""};  // a row without pages
  // The minimum level is inclusive: 4 passes and 3 fails on the same page, so the level alone
  // decides between them.
  EXPECT_TRUE(onMain.CanBeShown(4, "MainPage"));
  EXPECT_FALSE(onMain.CanBeShown(4, "TiersPage"));
  EXPECT_FALSE(onMain.CanBeShown(3, "MainPage"));
  // A single empty page name matches whichever page is asked about, the empty one included.
  EXPECT_TRUE(anywhere.CanBeShown(1, "TiersPage"));
  EXPECT_TRUE(anywhere.CanBeShown(1, ""));
}

}  // namespace
