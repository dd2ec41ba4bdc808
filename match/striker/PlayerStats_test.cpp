/*
 * Checks that opposite events end each other's streaks and that a new game clears the counters.
 */
#include "match/striker/PlayerStats.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerStatsTest, StreaksResetEachOther) {
  Rerora::Player::PlayerStats stats;
  stats.AddTargetHit();
  stats.AddTargetHit();
  stats.AddTargetMiss();
  // The miss ends the streak of two hits but leaves their total at 2.
  EXPECT_EQ(stats.targetHitCount, 2);
  EXPECT_EQ(stats.continuousTargetHitCount, 0);
  EXPECT_EQ(stats.continuousTargetMissCount, 1);
  stats.AddUnSaved(true);
  stats.AddUnSaved(true);
  EXPECT_EQ(stats.unEffortGoals, 2);
  stats.AddSaved();
  EXPECT_EQ(stats.unEffortGoals, 0);
  EXPECT_EQ(stats.continuousUnSavedCount, 0);
  stats.OnStartGame();
  EXPECT_EQ(stats.targetHitCount, 0);
}

}  // namespace
