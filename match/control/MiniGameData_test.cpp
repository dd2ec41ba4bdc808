/*
 * Builds mini-game settings by hand and from the preset, and compares the whole text summary of
 * each, so wording, order and spacing all count.
 */
#include "config/records/MiniGameData.h"

#include <gtest/gtest.h>

namespace {

TEST(MiniGameData, SummaryListsOnlyTheFeaturesInUse) {
  Rerora::MiniGameData waves;
  waves.completeScore = 12;
  waves.useWaves = true;
  waves.waveConfig.minTargets = 2;
  waves.waveConfig.maxTargets = 5;
  EXPECT_EQ(waves.toString(), "completeScore -> 12\n waves ->  max 5 min 2");

  // The copy keeps the score and the waves, so the longer summary must still show both, with the
  // time, lives and fire ring entries between them.
  Rerora::MiniGameData all = waves;
  all.useTimeLimit = true;
  all.timeLimit = 45.5f;
  all.useLifesLimit = true;
  all.lifesLimit = 3;
  all.useFireRing = true;
  all.fireRingConfig.moving = true;
  all.useWall = true;
  // The False after the wall is not useWall, which is true here.
  EXPECT_EQ(all.toString(),
            "completeScore -> 12\n timelimit -> 45.5\n lifesLimit -> 3\n firrering -> True\n waves ->  max 5 min 2"
            "\n wall -> False");
}

TEST(MiniGameData, PresetIsTargetShootingWithThreeLives) {
  const auto preset = Rerora::MiniGameData::Preset();
  EXPECT_EQ(preset.minigameType, Rerora::MiniGameType::TargetShoting);
  EXPECT_TRUE(preset.useLifesLimit);
  EXPECT_EQ(preset.lifesLimit, 3);
  EXPECT_EQ(preset.completeScore, 10);
  EXPECT_FALSE(preset.useTimeLimit);
  EXPECT_FALSE(preset.useWaves);
  // Time and waves are switched off, so they leave no entry at all.
  EXPECT_EQ(preset.toString(), "completeScore -> 10\n lifesLimit -> 3");
}

}  // namespace
