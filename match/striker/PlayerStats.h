#pragma once
// Per-ball counters of one match: shots, goals, target hits and misses with
// their streaks, the score from targets and the keeper's saves.

#include <cstdint>

#include "config/records/TargetTypes.h"

namespace Rerora::Player {

struct PlayerStats {
  int32_t shootCount = 0;
  int32_t goalCount = 0;
  int32_t goalMissCount = 0;
  int32_t targetMissCount = 0;
  int32_t targetHitCount = 0;
  int32_t score = 0;
  int32_t savedCount = 0;
  int32_t unSavedCount = 0;
  int32_t continuousTargetHitCount = 0;
  int32_t continuousTargetMissCount = 0;
  int32_t continuousSavedCount = 0;
  int32_t continuousUnSavedCount = 0;
  int32_t unEffortGoals = 0;

  void OnStartGame() { *this = PlayerStats{}; }
  void AddShoot() { ++shootCount; }
  void AddGoal() { ++goalCount; }
  void AddGoalMiss() { ++goalMissCount; }
  void AddTargetHit() {
    ++targetHitCount;
    ++continuousTargetHitCount;
    continuousTargetMissCount = 0;
  }
  void AddTargetMiss() {
    ++targetMissCount;
    ++continuousTargetMissCount;
    continuousTargetHitCount = 0;
  }
  // The target's points from the configuration; without one the inner part
  // is worth 2 and the outer 1.
  void AddScore(Targets::TargetType targetType, Targets::TargetPart targetPart);
  void AddSaved() {
    ++savedCount;
    ++continuousSavedCount;
    continuousUnSavedCount = 0;
    unEffortGoals = 0;
  }
  void AddUnSaved(bool wasWithNoEffort) {
    ++unSavedCount;
    ++continuousUnSavedCount;
    continuousSavedCount = 0;
    if (wasWithNoEffort) ++unEffortGoals;
  }
};

}  // namespace Rerora::Player
