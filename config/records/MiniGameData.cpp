/*
 * Hands the fields of the mini-game records to a visitor, and builds a preset and a summary for
 * diagnostics. Every Fields method passes its members one at a time under a text name, and
 * MiniGameData passes each nested config as one field of its own. The two enums are registered
 * with their enumerator names. A member added to a struct stays unknown to visitors until its
 * Fields method names it.
 */
#include "config/records/MiniGameData.h"

#include <sstream>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

// Both lists repeat the enumerators by hand, so a new one in the enum does not turn up here by
// itself. The names must be spelled as in the enum.
ENGINE_REGISTER_ENUM(Rerora::MiniGameType, TargetShoting, Crossbar, Goalkeeper, BoxTakedown, LuckyShot, Trickshots);
ENGINE_REGISTER_ENUM(Rerora::BoxTakedownRuleType, TakeAllDown, KeepRedsUp, Points);

namespace Rerora {

namespace {
// The diagnostics print floats the way the game's logs always showed them.
std::string Number(float value) {
  // A stream with default settings keeps up to six significant digits and drops trailing zeros:
  // 30.0f gives "30", where std::to_string would give "30.000000".
  std::ostringstream out;
  out << value;
  return out.str();
}
const char* Bool(bool value) { return value ? "True" : "False"; }
}  // namespace

void FireRingConfig::Fields(engine::FieldVisitor& v) {
  v.Field("moving", moving);
  v.Field("displacementMin", displacementMin);
  v.Field("displacementMax", displacementMax);
  v.Field("speedMin", speedMin);
  v.Field("speedMax", speedMax);
}

void WaveConfig::Fields(engine::FieldVisitor& v) {
  v.Field("minTargets", minTargets);
  v.Field("maxTargets", maxTargets);
  v.Field("spawnAt", spawnAt);
}

void WallConfig::Fields(engine::FieldVisitor& v) {
  v.Field("moving", moving);
  v.Field("displacementMin", displacementMin);
  v.Field("displacementMax", displacementMax);
  v.Field("speedMin", speedMin);
  v.Field("speedMax", speedMax);
  v.Field("wallConfig", wallConfig);
}

void WindConfig::Fields(engine::FieldVisitor& v) {
  v.Field("accelerationMin", accelerationMin);
  v.Field("accelerationMax", accelerationMax);
  v.Field("maxSpeed", maxSpeed);
}

void RedBlueConfig::Fields(engine::FieldVisitor& v) {
  v.Field("useRedBlue", useRedBlue);
  v.Field("shotCount", shotCount);
  v.Field("blueChance", blueChance);
  v.Field("maxSameColor", maxSameColor);
}

void BoxTakedownChallengeConfig::Fields(engine::FieldVisitor& v) {
  v.Field("boxTakedownSets", boxTakedownSets);
  // The key has the member's capital R, unlike its neighbours; here the text names follow the
  // members' spelling letter for letter.
  v.Field("RuleType", RuleType);
  v.Field("boxPoint", boxPoint);
  v.Field("redBoxPoints", redBoxPoints);
  v.Field("useSequence", useSequence);
}

void CrossbarChallengeConfig::Fields(engine::FieldVisitor& v) {
  v.Field("crossbarActivePortion", crossbarActivePortion);
  v.Field("crossbarActivePortionVariance", crossbarActivePortionVariance);
  v.Field("crossbarActivePortionReductionStep", crossbarActivePortionReductionStep);
  v.Field("crossbarActivePortionMinValue", crossbarActivePortionMinValue);
  v.Field("activePortionSpeed", activePortionSpeed);
  v.Field("activePortionSpeedIncrementStep", activePortionSpeedIncrementStep);
  v.Field("activePortionMaxSpeed", activePortionMaxSpeed);
  v.Field("activePortionMaxMovement", activePortionMaxMovement);
}

// Sets only what differs from the header's defaults. useTimeLimit and the other feature flags stay
// false, so the lives limit is the only limit switched on.
MiniGameData MiniGameData::Preset() {
  MiniGameData data;
  data.minigameType = MiniGameType::TargetShoting;
  data.useLifesLimit = true;
  data.lifesLimit = 3;
  data.completeScore = 10;
  return data;
}

// An optional part appears only when its flag is on, so leftover values of a feature that is off
// do not show. Each part brings its own leading line break, so the text never ends in one. For
// Preset() the result is "completeScore -> 10" and, on the next line, " lifesLimit -> 3".
std::string MiniGameData::toString() const {
  std::string text = "completeScore -> " + std::to_string(completeScore);
  if (useTimeLimit) text += "\n timelimit -> " + Number(timeLimit);
  if (useLifesLimit) text += "\n lifesLimit -> " + std::to_string(lifesLimit);
  // The explicit std::string is needed because two character pointers cannot be joined with +.
  // Only the moving flag is shown, not the ranges.
  if (useFireRing) text += std::string("\n firrering -> ") + Bool(fireRingConfig.moving);
  if (useWaves)
    text += "\n waves ->  max " + std::to_string(waveConfig.maxTargets) + " min " + std::to_string(waveConfig.minTargets);
  if (useWall) text += std::string("\n wall -> ") + Bool(wallConfig.moving);
  return text;
}

void MiniGameData::Fields(engine::FieldVisitor& v) {
  v.Field("minigameType", minigameType);
  v.Field("useTimeLimit", useTimeLimit);
  v.Field("useLifesLimit", useLifesLimit);
  v.Field("useFireRing", useFireRing);
  v.Field("useWaves", useWaves);
  v.Field("useWind", useWind);
  v.Field("useWall", useWall);
  v.Field("useMovingTargets", useMovingTargets);
  v.Field("useAnimatedTargets", useAnimatedTargets);
  v.Field("randomAnimatedTargets", randomAnimatedTargets);
  v.Field("animatedTargetsPattern", animatedTargetsPattern);
  v.Field("animatedTargetsSpeeds", animatedTargetsSpeeds);
  v.Field("animatedTargetsLifes", animatedTargetsLifes);
  v.Field("timeLimit", timeLimit);
  v.Field("lifesLimit", lifesLimit);
  v.Field("completeScore", completeScore);
  v.Field("previousCompleteScore", previousCompleteScore);
  v.Field("fireRingConfig", fireRingConfig);
  v.Field("waveConfig", waveConfig);
  v.Field("wallConfig", wallConfig);
  v.Field("windConfig", windConfig);
  v.Field("redBlueConfig", redBlueConfig);
  v.Field("boxTakedownConfig", boxTakedownConfig);
  v.Field("crossbarChallengeConfig", crossbarChallengeConfig);
  // What remains of lives and time is visited along with the settings, so a visitor sees the state
  // of a game as well as its set-up.
  v.Field("lifesRemaining", lifesRemaining);
  v.Field("timeRemaining", timeRemaining);
  v.Field("timeOffset", timeOffset);
  v.Field("canDoSpecialMoves", canDoSpecialMoves);
}

}  // namespace Rerora
