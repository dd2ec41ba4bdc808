/*
 * Feeds small JSON sheets to the configuration manager and checks what its match readers make of
 * them. A test loads its rows through the shared fixture, calls the parse step for them, and then
 * asks a getter or looks at the object that took the data. Rows that are out of range, malformed
 * or meant for a newer client are part of the input, and some tests count the warnings these leave
 * in the log. Parse steps can build on each other, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include "match/bots/BotChatAI.h"
#include "match/wall/WallManager.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

using MatchSheetsTest = config_test::HandOffSheetsFixture;
using Rerora::Targets::TargetPart;
using Rerora::Targets::TargetType;

TEST_F(MatchSheetsTest, LagParamsTakeTheLastRowOrTheDefaults) {
  Load(R"({"lagParams": [{"inputLagMaxRTT": 100, "stealInputLagEnabled": "true"}, {"inputLagMaxRTT": 200}]})");
  manager->ParseLagParams();
  EXPECT_EQ(manager->LagParams.InputLagMaxRTT, 200.0f);
  // Rows are not merged: the last row names no stealInputLagEnabled, so the "true" of the first
  // row does not survive.
  EXPECT_FALSE(manager->LagParams.StealInputLagEnabled);
  Load(R"({"lagParams": []})");
  manager->ParseLagParams();
  EXPECT_EQ(manager->LagParams.InputLagMaxRTT, 320.0f);
  EXPECT_FLOAT_EQ(manager->LagParams.StealInputLagFactor, 0.1f);
  EXPECT_FALSE(manager->LagParams.InputLagEnabled);
  EXPECT_FALSE(manager->LagParams.BallInputLagShootingEnabled);
}

TEST_F(MatchSheetsTest, StatsNeedTheirUpgradeProduct) {
  ClientVersionId(1);
  Load(R"({"purchasesOtherList": [{"id": 201, "productId": 9001, "priceList": "10,20"}],
           "skillsList": [{"id": 9001, "quantityId": 9101, "type": "POWER", "minClientVersion": -3, "skillColor": "255,0,0,255"},
                          {"id": 9002, "type": "CURVE"},
                          {"id": 9001, "type": "GLOVES", "minClientVersion": 2}]})");
  // The products come first, because a skill takes its upgrade costs from the product with its id:
  // "10,20" of product 9001 becomes {10, 20}. Of the three skill rows one is left: 9002 has no
  // product and is warned about, and the GLOVES row asks for client version 2 while the client is
  // at 1.
  manager->ParseOtherProductsList();
  manager->ParseSkills();
  ASSERT_EQ(manager->getSkillList().size(), 1u);
  const Rerora::SkillData& power = *manager->getSkillList()[0]->data;
  EXPECT_EQ(power.QuantityId, 9101);
  EXPECT_EQ(power.UpgradeCosts, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(power.SkillColor.g, 0.0f);
  EXPECT_EQ(Warnings("sheet 'skillsList' row 1 column 'id'"), 1u);
}

TEST_F(MatchSheetsTest, TargetPointsByPart) {
  Load(R"({"targetsData": [{"targetType": "Bullseye", "innerPoints": 30, "outerPoints": 20},
                           {"targetType": "MovableBullseye", "innerPoints": 60, "outerPoints": 35, "minClientVersion": 4}]})");
  manager->ParseTargets();
  EXPECT_EQ(manager->GetTargetPoints(TargetType::Bullseye, TargetPart::Outer), 20);
  EXPECT_EQ(manager->GetTargetPoints(TargetType::Bullseye, static_cast<TargetPart>(2)), 0);
  // Part 2 is neither Inner nor Outer: reading it gives 0, and writing 99 to it must leave the
  // inner points at 30.
  manager->SetTargetPoints(TargetType::Bullseye, static_cast<TargetPart>(2), 99);
  EXPECT_EQ(manager->GetTargetPoints(TargetType::Bullseye, TargetPart::Inner), 30);
  // The row that asks for client version 4 is left out, so its 60 points read as 0 and a warning
  // is logged.
  EXPECT_EQ(manager->GetTargetPoints(TargetType::MovableBullseye, TargetPart::Inner), 0);
  EXPECT_GT(Warnings("no points for target type 6"), 0u);
}

TEST_F(MatchSheetsTest, OnlyTheLastWallRowStaysWithTheWallManager) {
  auto* walls = CreateObject("walls")->AddComponent<Rerora::WallManager>();
  Load(R"j({"wallsConfigurationList": [{"targetRace": "[1,1,1,1,1]", "freeKicks": "[1,1,1,1,1]"},
                                       {"targetRace": "[1,0,1,0,0];[0,x,1,1,0];[1,1]", "freeKicks": "(0,0,1,0,0)"}]})j");
  manager->ParseWalls();
  // A part that is no number reads 0; an entry without five numbers is skipped.
  EXPECT_EQ(walls->WallConfig, (std::vector<std::vector<int32_t>>{{1, 0, 1, 0, 0}, {0, 0, 1, 1, 0}}));
  EXPECT_EQ(walls->WallConfigFreeKick, (std::vector<std::vector<int32_t>>{{0, 0, 1, 0, 0}}));
}

TEST_F(MatchSheetsTest, PerceivedLevelRanges) {
  Load(R"({"levelPerception": [{"maxDataInRam": 5}, {"maxDataInRam": 7, "clientMinVersion": 0}, {"maxDataInRam": 9, "clientMinVersion": 3}],
           "levelPerceptionRanges": [{"fromPlayerLevel": 1, "value": 1}, {"fromPlayerLevel": 1, "fromLevelDifference": 8},
                                     {"fromPlayerLevel": 5}, {"fromPlayerLevel": 1}]})");
  const auto config = manager->ParseLevelPerceptionConfiguration();
  EXPECT_EQ(config.maxDataInRam, 7);
  EXPECT_EQ(config.recoveryPeriod, 43200);
  ASSERT_TRUE(config.levelRanges.has_value());
  // Neighbouring rows with the same fromPlayerLevel join into one range. The levels 1, 1, 5, 1
  // therefore make three ranges, the first with two spans, and the last row opens a new range
  // instead of returning to the first.
  ASSERT_EQ(config.levelRanges->size(), 3u);
  EXPECT_EQ((*config.levelRanges)[0].levelSpans.size(), 2u);
  EXPECT_EQ((*config.levelRanges)[0].levelSpans[1].levelDifference, 8);
  EXPECT_EQ((*config.levelRanges)[0].levelSpans[1].baseVariation, -1);
  EXPECT_EQ((*config.levelRanges)[2].playerLevel, 1);
  Load(R"({"levelPerception": []})");
  EXPECT_FALSE(manager->ParseLevelPerceptionConfiguration().levelRanges.has_value());
}

TEST_F(MatchSheetsTest, BotSkillsAndLevelRanges) {
  Load(R"({"AISkillsStrikerSR": [{"skillLevel": "hard", "baseAngleAccuracy": "none", "baseBullseyeFixedAccuracy": "90,85,80"},
                                 {"skillLevel": "medium"}, {"skillLevel": "godlike"}],
           "AISkillsStrikerFK": [{"skillLevel": "hard", "willGoalChance": 90}],
           "AISkillsGoalkeeper": [{"skillLevel": "hard", "baseSaveChance": 70}],
           "botSkillLevel": [{"skillLevel": "hard", "toLevel": 10}, {"skillLevel": "all"}, {"skillLevel": "easy"},
                             {"fromLevel": 3}, {"skillLevel": ""}]})");
  manager->ParseAISkills();
  const auto hard = manager->GetAISkillsStrikerSR("hard");
  // "none" is no list of numbers, so the field keeps its defaults, while the readable list beside
  // it is taken.
  EXPECT_EQ(hard.baseAngleAccuracy, (std::vector<float>{77, 69, 64}));
  EXPECT_EQ(hard.baseBullseyeFixedAccuracy, (std::vector<float>{90, 85, 80}));
  EXPECT_FLOAT_EQ(manager->GetAISkillsStrikerSR("medium").nextShotDelayMax, 0.6f);
  EXPECT_EQ(Warnings("sheet 'AISkillsStrikerSR' row 2 column 'skillLevel'"), 1u);
  EXPECT_EQ(manager->GetAISkillsStrikerFK("hard").willGoalChance, 90.0f);
  EXPECT_EQ(manager->GetAISkillsGoalkeeper("hard"), 70.0f);
  EXPECT_EQ(manager->GetAISkillsGoalkeeper("easy"), 59.0f);  // unknown level: the defaults, logged
  EXPECT_GT(Warnings("no 'easy' row"), 0u);
  const auto ranges = manager->GetLevelRanges("hard");
  // Four of the five rows apply to "hard": its own, the "all" row, the row without a skillLevel
  // and the row with an empty one. Just the "easy" row is left out.
  ASSERT_EQ(ranges.size(), 4u);
  EXPECT_EQ(ranges[0].toLevel, 10);
  EXPECT_EQ(ranges[1].skillLevel, "all");
  EXPECT_EQ(ranges[2].fromLevel, 3);
}

TEST_F(MatchSheetsTest, BotChatAndChatLists) {
  Load(R"({"botChat": [{"ChatProb": 5, "WonEmoticons": "1,2"}, {"ChatProb": 25, "LosePhrasesFK": "7"}],
           "generalList": [{"noDerisionChat": "3,7,12"}]})");
  manager->ParseBotChat();
  EXPECT_EQ(BotChatAI::botChatProb, 25);
  // The last row replaces the first as a whole, so the "1,2" of the first row is gone and the
  // field has no value.
  EXPECT_FALSE(BotChatAI::wonEmoticons.has_value());
  EXPECT_EQ(BotChatAI::losePhrasesFK, (std::optional<std::vector<int32_t>>{{7}}));
  manager->ParseGeneralList();
  EXPECT_EQ(manager->ParseChatData("noDerisionChat"), (std::vector<int32_t>{3, 7, 12}));
  EXPECT_TRUE(manager->ParseChatData("missing").empty());
}

}  // namespace
