/*
 * MiniGameData gathers one config struct per feature, with on/off flags of its own for several of
 * them. Flag and config are separate, so a config can hold values while its feature is off, and
 * code must test the flag first, as toString does. Each struct lists its members through a Fields
 * method, which has to be kept in step with the members declared here.
 */
#pragma once
// The description of a mini-game that the match record carries: its kind,
// limits and the settings of each feature. A plain value copied with the record.

#include <cstdint>
#include <string>
#include <vector>

#include "config/records/GameTypes.h"

namespace engine {
// A forward declaration is enough because the visitor is only taken by reference; sources that
// call it include its header.
class FieldVisitor;
}

namespace Rerora {

struct FireRingConfig {
  bool moving = false;
  float displacementMin = 0, displacementMax = 0, speedMin = 0, speedMax = 0;
  void Fields(engine::FieldVisitor& v);
};

struct WaveConfig {
  int32_t minTargets = 0, maxTargets = 0, spawnAt = 0;
  void Fields(engine::FieldVisitor& v);
};

struct WallConfig {
  bool moving = false;
  float displacementMin = 0, displacementMax = 0, speedMin = 0, speedMax = 0;
  int32_t wallConfig = 0;
  void Fields(engine::FieldVisitor& v);
};

struct WindConfig {
  float accelerationMin = 0, accelerationMax = 0, maxSpeed = 0;
  void Fields(engine::FieldVisitor& v);
};

struct RedBlueConfig {
  // This switch sits inside the config itself; MiniGameData has no flag of its own for it.
  bool useRedBlue = false;
  int32_t shotCount = 0;
  float blueChance = 0, maxSameColor = 0;
  void Fields(engine::FieldVisitor& v);
};

// Registered by name in the source file, so a change here needs the same change there.
enum class BoxTakedownRuleType : int32_t { TakeAllDown = 0, KeepRedsUp = 1, Points = 2 };

struct BoxTakedownChallengeConfig {
  std::vector<std::string> boxTakedownSets;
  BoxTakedownRuleType RuleType = BoxTakedownRuleType::TakeAllDown;
  int32_t boxPoint = 0, redBoxPoints = 0;
  bool useSequence = false;
  void Fields(engine::FieldVisitor& v);
};

struct CrossbarChallengeConfig {
  float crossbarActivePortion = 0, crossbarActivePortionVariance = 0, crossbarActivePortionReductionStep = 0,
        crossbarActivePortionMinValue = 0, activePortionSpeed = 0, activePortionSpeedIncrementStep = 0,
        activePortionMaxSpeed = 0, activePortionMaxMovement = 0;
  void Fields(engine::FieldVisitor& v);
};

struct MiniGameData {
  MiniGameType minigameType = MiniGameType::TargetShoting;
  bool useTimeLimit = false, useLifesLimit = false, useFireRing = false, useWaves = false, useWind = false,
       useWall = false, useMovingTargets = false, useAnimatedTargets = false, randomAnimatedTargets = false;
  std::vector<std::string> animatedTargetsPattern;
  std::vector<float> animatedTargetsSpeeds;
  int32_t animatedTargetsLifes = 0;
  float timeLimit = 0;
  int32_t lifesLimit = 0;
  int32_t completeScore = 0;
  int32_t previousCompleteScore = 0;
  FireRingConfig fireRingConfig;
  WaveConfig waveConfig;
  WallConfig wallConfig;
  WindConfig windConfig;
  RedBlueConfig redBlueConfig;
  BoxTakedownChallengeConfig boxTakedownConfig;
  CrossbarChallengeConfig crossbarChallengeConfig;
  // These start at 0 whatever the limits are: neither the defaults nor Preset() copies lifesLimit
  // or timeLimit into them.
  int32_t lifesRemaining = 0;
  float timeRemaining = 0, timeOffset = 0;
  bool canDoSpecialMoves = false;

  // Target shooting with three lives and a complete score of 10.
  static MiniGameData Preset();

  // A readable summary for diagnostics.
  std::string toString() const;

  // Not const, so even a visitor that only reads needs a record that may be changed.
  void Fields(engine::FieldVisitor& v);
};

}  // namespace Rerora
