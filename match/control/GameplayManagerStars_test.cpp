/*
 * Drives checkStars over a table of thresholds and scores in a loaded match scene. The fixture's
 * services hand back whatever threshold list the current row put into them, so each row decides
 * both the stage and the game type before it asks for the stars.
 */
#include <gtest/gtest.h>

#include "match/control/GameplayManager.h"
#include "testing/match/MatchTestFixture.h"

namespace {

struct StageThresholds : match_test::ManualClock {
  // Read again at each call, so a row takes effect as soon as it is assigned.
  std::vector<int32_t> thresholds;
  std::vector<int32_t> CareerStageStarThresholds() override { return thresholds; }
};

using StarsTest = match_test::GameplayTest<StageThresholds>;

// Mini-games count the thresholds reached, so 29 against {10, 20, 30} passes 10 and 20 and stops
// at 30 for 2 stars. Penalty kicks reward low scores: 4 against {5, 3, 1} is above both 1 and 3
// and falls to 1 star.
TEST_F(StarsTest, ScoreAgainstTheStageThresholds) {
  LoadMatchScene();
  struct Case {
    Rerora::GameType type;
    std::vector<int32_t> thresholds;
    int32_t score, stars;
  } cases[] = {
      {Rerora::GameType::MiniGame, {10, 20, 30}, 9, 0},     {Rerora::GameType::MiniGame, {10, 20, 30}, 10, 1},
      {Rerora::GameType::MiniGame, {10, 20, 30}, 29, 2},    {Rerora::GameType::MiniGame, {10, 20, 30}, 30, 3},
      {Rerora::GameType::MiniGame, {10, 30}, 40, 2},        {Rerora::GameType::MiniGame, {10}, 40, 0},
      {Rerora::GameType::MiniGame, {}, 40, 0},              {Rerora::GameType::PenaltyKicks, {3, 2, 1}, 1, 3},
      {Rerora::GameType::PenaltyKicks, {3, 2, 1}, 2, 2},    {Rerora::GameType::PenaltyKicks, {3, 2, 1}, 5, 1},
      {Rerora::GameType::PenaltyKicks, {5, 3, 1}, 1, 3},    {Rerora::GameType::PenaltyKicks, {5, 3, 1}, 2, 2},
      {Rerora::GameType::PenaltyKicks, {5, 3, 1}, 4, 1},
      // Without a third entry the top star is out of reach, whatever the score.
      {Rerora::GameType::PenaltyKicks, {5, 3}, 0, 2},       {Rerora::GameType::PenaltyKicks, {5, 3}, 4, 1},
  };
  for (const Case& c : cases) {
    services->thresholds = c.thresholds;
    data().gameType = c.type;
    EXPECT_EQ(gm->checkStars(c.score), c.stars) << c.score << " of " << c.thresholds.size() << " thresholds";
  }
}

}  // namespace
