/*
 * Feeds gameplay texts to a stage and checks the mini-game set-up, retry values, fees and start
 * that follow from them. Tables of cases pair a text with a check on the parsed result, and the
 * log tells whether the parse gave up or only fell back to defaults. The last test hands a parsed
 * stage to the starter and reads what reaches the game manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "career/core/CareerManager.h"
#include "config/records/CareerStageData.h"
#include "career/core/CareerStageStarter.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "testing/EngineFixture.h"

namespace {

using Rerora::MiniGameData;
using Rerora::MiniGameType;

class CareerStageGameplayTest : public EngineFixture {
 protected:
  // The thresholds go in before the parse, since the completion score is read from them; with the
  // default list it is 10.
  static CareerStageData Single(const std::string& text, std::vector<int32_t> thresholds = {10, 20, 30}) {
    CareerStageData stage(5, 1, 4, 5, {}, {}, "stage", std::nullopt, Rerora::CareerStageTypes::single, 0, 0,
                          Rerora::CareerPrizeTypes::none, "", 0, 0, 0, 1, false);
    stage.ParseStarsConfiguration(thresholds);
    stage.gameplayConfigJson = text;
    stage.parseGameplayConfiguration();
    return stage;
  }
};

// A broken rule ends the parse with a logged error, so fields read before it keep their values and
// later ones stay at their defaults. The checks therefore also fix the order in which the fields
// are read.
TEST_F(CareerStageGameplayTest, AMiniGameTextSetsUpItsGameAndRetryOrStopsAtTheFirstBrokenRule) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<int32_t> thresholds;
    std::function<void(const CareerStageData&)> check;
    bool broken;
  };
  const std::vector<Case> cases = {
      {"crossbar with only an active portion, given as a text",
       R"({"type": "Crossbar", "crossbar": {"activePortion": "0.4"}})", {10, 20, 30},
       [](const CareerStageData& s) {
         const auto& c = s.minigameData.crossbarChallengeConfig;
         EXPECT_EQ(s.minigameData.minigameType, MiniGameType::Crossbar);
         EXPECT_FLOAT_EQ(c.crossbarActivePortion, 0.4f);
         EXPECT_FLOAT_EQ(c.crossbarActivePortionVariance, 0.0f);
         EXPECT_FLOAT_EQ(c.crossbarActivePortionReductionStep, 0.0f);
         EXPECT_FLOAT_EQ(c.crossbarActivePortionMinValue, 0.05f);
         EXPECT_FLOAT_EQ(c.activePortionSpeed, 0.0f);
         EXPECT_FLOAT_EQ(c.activePortionSpeedIncrementStep, 0.0f);
         EXPECT_FLOAT_EQ(c.activePortionMaxSpeed, 1.0f);
         EXPECT_FLOAT_EQ(c.activePortionMaxMovement, 0.5f);
         // With no limit and no tryAgain key in the text, the retry values are 15 and 5.
         EXPECT_FLOAT_EQ(s.tryAgainValue, 15.0f);
         EXPECT_FLOAT_EQ(s.tryAgainCost, 5.0f);
         EXPECT_EQ(s.minigameData.completeScore, 10);
       },
       false},
      {"a lives limit of 2", R"({"type": "shootingrace", "livesLimit": 2, "timeLimit": "x"})", {10, 20, 30},
       [](const CareerStageData& s) {
         EXPECT_TRUE(s.minigameData.useLifesLimit);
         EXPECT_EQ(s.minigameData.lifesLimit, 2);
         // With a lives limit in use the retry value is 1, even though a time limit is in use as
         // well.
         EXPECT_FLOAT_EQ(s.tryAgainValue, 1.0f);
         // An unreadable limit takes its default, logged.
         EXPECT_TRUE(s.minigameData.useTimeLimit);
         EXPECT_FLOAT_EQ(s.minigameData.timeLimit, 20.0f);
       },
       false},
      {"a switch given as a JSON boolean", R"({"type": "shootingrace", "movingTargets": true, "livesLimit": 2})",
       {10, 20, 30},
       [](const CareerStageData& s) {
         EXPECT_EQ(s.minigameData.minigameType, MiniGameType::TargetShoting);
         // The type and completion score are already set when the switch is read. A JSON true is
         // not accepted there, so the lives limit of 2 is not applied and both retry values stay
         // 0.
         EXPECT_EQ(s.minigameData.completeScore, 10);
         EXPECT_FALSE(s.minigameData.useMovingTargets);
         EXPECT_FALSE(s.minigameData.useLifesLimit);
         EXPECT_FLOAT_EQ(s.tryAgainValue, 0.0f);
         EXPECT_FLOAT_EQ(s.tryAgainCost, 0.0f);
       },
       true},
      {"box takedown", R"({"type": "boxtakedown", "boxsets": "a,b,c", "ruleType": "allButRed"})", {10, 20, 30},
       [](const CareerStageData& s) {
         const auto& b = s.minigameData.boxTakedownConfig;
         EXPECT_EQ(b.boxTakedownSets, (std::vector<std::string>{"a", "b", "c"}));
         EXPECT_EQ(b.RuleType, Rerora::BoxTakedownRuleType::KeepRedsUp);
         EXPECT_EQ(b.boxPoint, 1);
         // With no points in the text, a box counts 1 and a red box -1.
         EXPECT_EQ(b.redBoxPoints, -1);
       },
       false},
      {"no thresholds", R"({"type": "goalkeeper", "livesLimit": 2})", {},
       [](const CareerStageData& s) {
         EXPECT_EQ(s.minigameData.minigameType, MiniGameType::Goalkeeper);
         // Without a first threshold there is no completion score, and the parse stops before the
         // lives limit.
         EXPECT_EQ(s.minigameData.completeScore, 0);
         EXPECT_FALSE(s.minigameData.useLifesLimit);
       },
       true},
      {"an unknown type", R"({"type": "volley"})", {10}, [](const CareerStageData&) {}, true},
      {"not an object", "[1, 2]", {10}, [](const CareerStageData&) {}, true},
      {"bot shooting decides over red and blue",
       R"({"type": "goalkeeper", "redAndBlue": {"shotCount": 8, "blueChance": 0.3, "maxSameColor": 2, "canDoSpecialMoves": "true"},
           "botShoot": {"shotCount": "6", "canDoSpecialMoves": "false"}, "tryAgain": 3})",
       {10},
       [](const CareerStageData& s) {
         // When both blocks are present, botShoot supplies the shot count, 6 and not 8, and the
         // special moves switch.
         EXPECT_FALSE(s.minigameData.redBlueConfig.useRedBlue);
         EXPECT_EQ(s.minigameData.redBlueConfig.shotCount, 6);
         EXPECT_FALSE(s.minigameData.canDoSpecialMoves);
         EXPECT_FLOAT_EQ(s.tryAgainValue, 3.0f);
       },
       false},
      {"a wave missing a count", R"({"type": "shootingrace", "wave": {"spawnAt": 2, "targetCountMin": 1}})", {10},
       [](const CareerStageData& s) { EXPECT_FALSE(s.minigameData.useWaves); }, true},
      {"a count past the 32-bit range is no count",
       R"({"type": "goalkeeper", "botShoot": {"shotCount": "4294967301", "canDoSpecialMoves": "false"}})", {10},
       [](const CareerStageData& s) { EXPECT_EQ(s.minigameData.redBlueConfig.shotCount, 0); }, true},
      // A downloaded number past the float range stopped the whole configuration's parse.
      {"a number past the float range is no number",
       R"({"type": "shootingrace", "wind": {"accelerationMin": 1.5e39, "accelerationMax": 1, "speedMax": 1}})", {10},
       [](const CareerStageData& s) {
         // A float ends near 3.4e38, so 1.5e39 does not fit. Wind needs this number, so the parse
         // stops and the retry value is still 0.
         EXPECT_FALSE(s.minigameData.useWind);
         EXPECT_FLOAT_EQ(s.tryAgainValue, 0.0f);
       },
       true},
      {"a crossbar number past the float range takes its default",
       R"({"type": "crossbar", "crossbar": {"activePortion": -1.5e39, "variance": 0.25}, "tryAgain": 2})", {10},
       [](const CareerStageData& s) {
         // Crossbar numbers have defaults, so the same overflow gives 1.0 here, and the parse goes
         // on to read the variance and tryAgain.
         EXPECT_FLOAT_EQ(s.minigameData.crossbarChallengeConfig.crossbarActivePortion, 1.0f);
         EXPECT_FLOAT_EQ(s.minigameData.crossbarChallengeConfig.crossbarActivePortionVariance, 0.25f);
         EXPECT_FLOAT_EQ(s.tryAgainValue, 2.0f);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log().Clear();
    const CareerStageData stage = Single(c.text, c.thresholds);
    c.check(stage);
    // The log is cleared for each case, so an error from an earlier one can't count here.
    EXPECT_EQ(log().Contains(engine::LogLevel::Error, "ERROR PARSING JSON MINIGAME"), c.broken);
  }
}

// The fee and prize a stage shows: its own when above 0, else its tier's for a
// multiplayer stage, else none. A negative fee from the sheet showed as a
// negative fee and prize.
TEST_F(CareerStageGameplayTest, AStagesFeeAndPrizeAreItsOwnWhenAboveZeroElseItsTiers) {
  struct Case {
    Rerora::CareerStageTypes type;
    int32_t fee;
    int32_t entryFee, winPrize;
  };
  CareerStageData::tierFees = [](int32_t) { return CareerStageData::TierFees{70, 120}; };
  for (const Case& c : {Case{Rerora::CareerStageTypes::multi, 50, 50, 100}, Case{Rerora::CareerStageTypes::multi, 0, 70, 120},
                        Case{Rerora::CareerStageTypes::multi, -50, 70, 120}, Case{Rerora::CareerStageTypes::single, 50, 50, 100},
                        Case{Rerora::CareerStageTypes::single, -50, 0, 0}}) {
    SCOPED_TRACE(c.fee);
    // The prize is set to twice the fee, so a fee of 50 gives 100 and a fee of -50 makes both
    // negative. A multiplayer stage then shows 70 and 120, a single one 0 and 0.
    CareerStageData stage(5, 1, 4, 5, {}, {}, "stage", std::nullopt, c.type, c.fee, c.fee * 2,
                          Rerora::CareerPrizeTypes::none, "", 0, 0, 0, 1, false);
    stage.multiPlayerTierId = 3;
    EXPECT_EQ(stage.entryFee(), c.entryFee);
    EXPECT_EQ(stage.winPrize(), c.winPrize);
  }
  // tierFees is static and would otherwise keep answering in later tests.
  CareerStageData::tierFees = nullptr;
}

// Each text here has to parse without the mini-game error: optional values that can't be read take
// a default instead of ending the parse.
TEST_F(CareerStageGameplayTest, TheFieldRecordsReadTheirKeysAndDefaults) {
  struct Case {
    const char* what;
    std::string text;
    std::function<void(const MiniGameData&)> check;
  };
  const std::vector<Case> cases = {
      {"a wave whose spawn count does not read spawns only when none is left",
       R"({"type": "shootingrace", "wave": {"spawnAt": "x", "targetCountMin": "2", "targetCountMax": "4"}})",
       [](const MiniGameData& m) {
         EXPECT_TRUE(m.useWaves);
         EXPECT_EQ(m.waveConfig.spawnAt, 0);
         EXPECT_EQ(m.waveConfig.minTargets, 2);
         EXPECT_EQ(m.waveConfig.maxTargets, 4);
       }},
      {"a lives limit past the 32-bit range takes the default",
       R"({"type": "shootingrace", "livesLimit": "4294967306"})",
       [](const MiniGameData& m) {
         EXPECT_TRUE(m.useLifesLimit);
         // 4294967306 is 2^32 + 10, so the limit must come out as the default 3 and not as 10.
         EXPECT_EQ(m.lifesLimit, 3);
       }},
      {"red and blue with a blue chance of 1",
       R"({"type": "goalkeeper", "redAndBlue": {"shotCount": "5", "blueChance": "1", "maxSameColor": "2"}})",
       [](const MiniGameData& m) {
         EXPECT_TRUE(m.redBlueConfig.useRedBlue);
         EXPECT_EQ(m.redBlueConfig.shotCount, 5);
         EXPECT_FLOAT_EQ(m.redBlueConfig.blueChance, 1.0f);
         EXPECT_FALSE(m.canDoSpecialMoves) << "absent under red and blue";
       }},
      {"a ring that moves in capitals",
       R"({"type": "shootingrace", "fireRing": {"moving": "TRUE", "dispMin": "1", "dispMax": "2", "speedMin": "0.5", "speedMax": "1"}})",
       [](const MiniGameData& m) {
         EXPECT_TRUE(m.useFireRing);
         // The switch is read without regard to case; the next case shows that yes counts as off,
         // not as an error.
         EXPECT_TRUE(m.fireRingConfig.moving);
         EXPECT_FLOAT_EQ(m.fireRingConfig.displacementMax, 2.0f);
       }},
      {"a ring whose moving reads yes stands",
       R"({"type": "shootingrace", "fireRing": {"moving": "yes", "dispMin": "1", "dispMax": "2", "speedMin": "0.5", "speedMax": "1"}})",
       [](const MiniGameData& m) { EXPECT_FALSE(m.fireRingConfig.moving); }},
      {"wind keeps its speed and reads its range",
       R"({"type": "boxtakedown", "boxsets": "a", "wind": {"accelerationMin": "0.5", "accelerationMax": "1.5", "speedMax": "3"}})",
       [](const MiniGameData& m) {
         EXPECT_TRUE(m.useWind);
         EXPECT_FLOAT_EQ(m.windConfig.accelerationMin, 0.5f);
         EXPECT_FLOAT_EQ(m.windConfig.accelerationMax, 1.5f);
         EXPECT_FLOAT_EQ(m.windConfig.maxSpeed, 3.0f);
       }},
      {"box points by default, a red box's when absent",
       R"({"type": "boxtakedown", "boxsets": "a,b", "ruleType": "points", "useSequence": "1"})",
       [](const MiniGameData& m) {
         const auto& b = m.boxTakedownConfig;
         EXPECT_EQ(b.RuleType, Rerora::BoxTakedownRuleType::Points);
         EXPECT_EQ(b.boxPoint, 1);
         EXPECT_EQ(b.redBoxPoints, -1);
         // The text 1 turns a switch on, just as true does.
         EXPECT_TRUE(b.useSequence);
         EXPECT_EQ(b.boxTakedownSets, (std::vector<std::string>{"a", "b"}));
       }},
      {"an unknown rule takes everything down",
       R"({"type": "boxtakedown", "boxsets": "a", "ruleType": "sideways", "redBoxPoint": "x"})",
       [](const MiniGameData& m) {
         EXPECT_EQ(m.boxTakedownConfig.RuleType, Rerora::BoxTakedownRuleType::TakeAllDown);
         // An absent red box value gives -1, but one that is present and unreadable gives 1.
         EXPECT_EQ(m.boxTakedownConfig.redBoxPoints, 1) << "present but unreadable";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log().Clear();
    c.check(Single(c.text).minigameData);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "ERROR PARSING JSON MINIGAME"));
  }
}

TEST_F(CareerStageGameplayTest, AMiniGameStageStartsOnTheDeviceWithItsSetUp) {
  auto* game = CreateWith<GameManager>("GameManager");
  auto stage = std::make_shared<CareerStageData>(Single(R"({"type": "goalkeeper", "livesLimit": 4})"));
  // The starter has to save these stars before the game, so that StageStarsBeforeGame reads 2
  // below.
  stage->stars = 2;
  ASSERT_TRUE(CareerStageStarter::StartMiniGameStage(stage));
  EXPECT_EQ(game->CurrentTierId, 1);
  // The game holds the same shared stage object, not a copy, so changes to it are seen on both
  // sides.
  EXPECT_EQ(game->CurrentCareerStageData, stage);
  EXPECT_EQ(game->CurrentTierData->gameplayType, GameManager::GameplayTypes::MiniGame);
  EXPECT_EQ(game->CurrentTierData->miniGameType, MiniGameType::Goalkeeper);
  EXPECT_EQ(game->CurrentTierData->miniGameData.lifesLimit, 4);
  EXPECT_EQ(CareerManager::StageStarsBeforeGame, 2);
  EXPECT_TRUE(CareerManager::NextStageWasLocked);  // no career track: no next stage
  EXPECT_EQ(CareerManager::NextStageWas, -1);

  auto tierStage = std::make_shared<CareerStageData>(Single(R"({"type": "goalkeeper"})"));
  tierStage->stageType = Rerora::CareerStageTypes::multi;
  // A successful start sets the tier id to 1, as above, so putting 0 here first shows that the
  // refused multiplayer stage changed nothing.
  game->CurrentTierId = 0;
  EXPECT_FALSE(CareerStageStarter::StartMiniGameStage(tierStage));
  EXPECT_EQ(game->CurrentTierId, 0);
}

}  // namespace
