/*
 * Calls OnEvaluate directly on the level and career selectors and compares the result's value with
 * the enum's number, while the stats step is played through a tree. The selectors read their state
 * at each call, so one instance serves several cases.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "controller/GameManager.h"
#include "persistence/PlayerData.h"
#include "rewards/steps/CareerSelector.h"
#include "rewards/steps/DisplayStats.h"
#include "rewards/steps/PlayerLevelSelector.h"
#include "testing/rewards/RewardStepsFixture.h"

namespace reward_steps_test {
namespace {

class SelectorsTest : public RewardStepsFixture {};

TEST_F(SelectorsTest, PlayerLevelSelectorComparesStrictly) {
  // The player stays at level 5 and only the check and its level change: GreaterThan 4 is true, as
  // 5 > 4, while GreaterThan 5 is false.
  CreateWith<PlayerData>("PlayerData")->userData.SetLevel(5);
  auto* selector = AddStep<PlayerLevelSelector>(1);
  using C = PlayerLevelSelector::Check;
  using R = PlayerLevelSelector::Results;
  struct Case {
    C check;
    int32_t level;
    R expected;
  };
  for (const Case& c : {Case{C::GreaterThan, 5, R::False}, Case{C::GreaterThan, 4, R::True}, Case{C::LessThan, 6, R::True},
                        Case{C::LessThan, 5, R::False}, Case{C::EqualTo, 5, R::True}, Case{C::EqualTo, 4, R::False}}) {
    selector->_check = c.check;
    selector->levelCheck = c.level;
    EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(c.expected))
        << static_cast<int>(c.check) << " " << c.level;
  }
  // A check other than the three above has to throw instead of falling into True or False.
  selector->_check = static_cast<C>(7);
  EXPECT_THROW(selector->OnEvaluate({}), std::out_of_range);
}

TEST_F(SelectorsTest, CareerSelectorFollowsTheCareerMode) {
  auto* selector = AddStep<CareerSelector>(1);
  GameManager::isInCareerMode = true;
  EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(CareerSelector::Results::True));
  GameManager::isInCareerMode = false;
  EXPECT_EQ(selector->OnEvaluate({}).value, static_cast<int64_t>(CareerSelector::Results::False));
}

TEST_F(SelectorsTest, DisplayStatsLastsOneFrameAndShowsNothingOutsideItsGroups) {
  auto* step = AddStep<DisplayStats>(1);
  step->statsGO = CreateObject("Stats");
  step->statsGO->SetActive(false);
  bool shown = false;
  Reward::Steps::services().showStatsCompare = [&](engine::GameObject*) { shown = true; };
  // One frame's time with half a frame of slack, so a second frame fails the test.
  EXPECT_LE(PlayUntilStopped(), 1.5f * kFrameSeconds);
  EXPECT_FALSE(step->statsGO->activeSelf());
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace reward_steps_test
