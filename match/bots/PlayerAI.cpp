/*
 * Plays the striker side of a bot: it waits, picks where the ball should go and hands the kick to
 * PlayerShots. InitPlayerAI loads the numbers for a skill level, OnBeginThink draws a fresh delay,
 * and OnThink counts it down, settles the aim on the way and returns true once the kick is due.
 * Free kicks plan a goal or a miss by chance, while target games pick an active target and decide
 * whether to hit it. In target matches base values are kept apart from live ones, so rubber
 * banding lasts for one think.
 */
#include "match/bots/PlayerAI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "match/ball/BallPhysics.h"
#include "match/control/BotMatchServices.h"
#include "match/control/FakeServer.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPosition.h"
#include "match/wall/WallManager.h"

ENGINE_REGISTER_TYPE(Rerora::Player::PlayerAI, engine::Component);

namespace Rerora::Player {

namespace {

using engine::Vector3;
using Level = ::Rerora::Rerora::AISkillLevel;
using Targets::TargetType;

// Fixes the overload: U(0, 100) draws a float even from whole-number arguments, so the result can
// be compared with fractional chances.
float U(float a, float b) { return engine::Random::Range(a, b); }
// Callers rely on b being left out: AimAtWall and PrepareRaceTarget index lists with R(0, size),
// and R(0, 100) stands for the hundred values 0 to 99.
int32_t R(int32_t a, int32_t b) { return engine::Random::Range(a, b); }
// Zero counts as positive, so a kick at the exact centre is treated as lying on the positive side
// when the curve direction is chosen.
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// The free-kick table: one column per skill level, very_easy .. ultra_hard.
struct FreeKickRow {
  float nextShotDelayMin, nextShotDelayMax, lowShotChance, willMissLateralMin, willMissLateralMax,
      willMissVerticalMax, maxShotSlow, minShotSlow, maxShotNormal, minShotNormal, maxShotFast, minShotFast,
      willGoalLateralMin, willGoalLateralMax, willGoalHeightMin, willGoalHeightMax, curveShotChance, curveShotMin,
      curveShotMax, maliciousShotChance, internalCurveChance, slowAndCurveChance, centralShotChance,
      centralHighShotChance, poleGoalChance, traitChance;
};
// Index() picks the row, so the row order has to follow AISkillLevel. Lateral values are shares of
// kGoalWidth measured from the goal's centre, heights are used unscaled in the goal's local space,
// and the chances are out of 100.
constexpr FreeKickRow kFreeKick[6] = {
    {0.75f, 1.4f, 0, 0.59f, 0.64f, 2.7f, 0.5f, 0.3f, 0.75f, 0.5f, 0.8f, 0.77f, 0.32f, 0.43f, 0.8f, 1.85f, 5, 0, 0.25f,
     0, 0, 10, 10, 0, 0, 0},
    {0.75f, 1.5f, 8, 0.59f, 0.7f, 3.1f, 0.32f, 0.2f, 0.76f, 0.47f, 0.88f, 0.8f, 0.32f, 0.43f, 0.78f, 1.95f, 7, 0.1f,
     0.3f, 0, 30, 10, 10, 0, 0, 0},
    {0.74f, 1.7f, 9, 0.58f, 0.7f, 3, 0.25f, 0.1f, 0.76f, 0.45f, 0.93f, 0.85f, 0.31f, 0.45f, 0.76f, 2.1f, 15, 0.45f,
     0.75f, 0, 50, 25, 7, 3, 8, 8},
    {0.73f, 1.9f, 15, 0.58f, 0.7f, 2.9f, 0.2f, 0.05f, 0.81f, 0.55f, 0.94f, 0.83f, 0.31f, 0.45f, 0.76f, 2.1f, 22, 0.55f,
     0.78f, 60, 75, 25, 5, 10, 8, 13},
    {0.71f, 2, 18, 0.58f, 0.61f, 2.7f, 0.1f, 0, 0.85f, 0.6f, 1, 0.92f, 0.31f, 0.465f, 0.76f, 2.2f, 27, 0.7f, 0.95f, 80,
     84, 75, 4, 12, 10, 15},
    {0.71f, 2.1f, 18, 0.58f, 0.61f, 2.6f, 0.05f, 0, 0.85f, 0.6f, 1, 0.95f, 0.31f, 0.465f, 0.76f, 2.2f, 31, 0.76f, 1,
     85, 86, 75, 3, 14, 10, 18},
};

// The shooting-race table.
struct RaceRow {
  int32_t rubberBandingWorseActivation;
  float maxShotFast, minShotFast, maxShotNormal, minShotNormal, maxShotSlow, minShotSlow, slowShotChance,
      normalShotChance;
  int32_t baseMaxConsecutiveHitShots;
  float movingAccuracyFactor, movingPerfectChanceFactor, movingTargetPreference;
};
constexpr RaceRow kRace[6] = {
    {3, 0.8f, 0.75f, 0.72f, 0.44f, 0.3f, 0, 30, 68, 2, 0.81f, 0.67f, 5},
    {4, 0.82f, 0.75f, 0.75f, 0.45f, 0.3f, 0, 25, 70, 3, 0.82f, 0.69f, 15},
    {6, 0.89f, 0.77f, 0.77f, 0.48f, 0.32f, 0.11f, 20, 53, 5, 0.83f, 0.82f, 22},
    {7, 0.95f, 0.82f, 0.81f, 0.61f, 0.4f, 0.22f, 11, 19, 11, 0.89f, 0.77f, 29},
    {10, 1, 0.85f, 0.81f, 0.68f, 0.43f, 0.23f, 7, 12, 160, 0.9f, 0.79f, 32},
    {12, 1, 0.88f, 0.8f, 0.63f, 0.45f, 0.28f, 4, 9, 200, 0.98f, 0.9f, 36},
};

// The level passes through ValidSkillLevel before it becomes an index, because the table lookups
// have no bounds check of their own.
int32_t Index(Level level) { return static_cast<int32_t>(::Rerora::Rerora::ValidSkillLevel(level)); }

GameplayManagerStateData* CurrentMatch() {
  GameplayManager* match = GameplayManager::Get();
  return match != nullptr ? &match->GetStateData() : nullptr;
}

// The first three values of a configured list; a shorter list keeps what there is.
void CopyThree(const std::vector<float>& from, PlayerAI::Distances& to, const char* what) {
  if (from.size() < 3) {
    engine::Debug::LogWarning(std::string("PlayerAI: ") + what + " lists fewer than 3 distances; kept as it was");
    return;
  }
  for (size_t i = 0; i < 3; ++i) to[i] = from[i];
}

bool IsKeeperMiniGame(const GameplayManagerStateData& data) {
  return data.gameType == GameType::MiniGame && data.miniGameType == MiniGameType::Goalkeeper;
}

// Without a goal centre the local point is returned unchanged, so the kick still gets an aim.
Vector3 GoalPoint(const GameplayManagerStateData& data, float x, float y) {
  const Vector3 local{x, y, 0};
  return data.goalCenter ? data.goalCenter->TransformPoint(local) : local;
}

// Without shots or a start position the kick is treated as coming from spot 0: a kick at the side
// post then goes to the negative side, and the corner rules for spots 1 and 2 do not apply.
int32_t StartIndex(const GameplayManagerStateData& data) {
  const PlayerShots* shots = data.otherPlayerShots.get();
  const Stage::ShootPosition* spot = shots != nullptr ? shots->ShotStartPosition() : nullptr;
  return spot != nullptr ? spot->index : 0;
}

}  // namespace

void PlayerAI::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("shotPower", shotPower);
}

// This, UsesFreeKickTiming and RaceAim answer differently for mini games, so a new branch has to
// ask the right one. A TargetShoting mini game waits like a free kick but aims at targets; the
// Goalkeeper mini game both waits and aims like a free kick.
bool PlayerAI::UsesTargetRules(const GameplayManagerStateData& data) const {
  if (data.gameType == GameType::Targets) return true;
  return data.gameType == GameType::MiniGame && !IsKeeperMiniGame(data);
}

bool PlayerAI::UsesFreeKickTiming(const GameplayManagerStateData& data) const {
  return data.gameType != GameType::Targets;
}

// ---------------------------------------------------------------- set-up

void PlayerAI::InitPlayerAI(GameType gameType) {
  // Stored before InitFreeKicks runs, which reads it to keep traits out of mini games.
  initialisedFor_ = gameType;
  botFrozen = false;
  GameplayManagerStateData* data = CurrentMatch();
  if (gameType != GameType::Targets) {
    InitFreeKicks(data);
  } else {
    InitShootingRace(data);
  }
}

void PlayerAI::InitFreeKicks(GameplayManagerStateData* data) {
  BotMatchServices& services = BotMatchServices::Get();
  hasUsedTrickShot = false;
  useTrickShotProbability = U(0.25f, 0.5f);
  const char* name = ::Rerora::Rerora::AISkillLevelName(skillLevel);
  // Only these three chances come from the sheet; kFreeKick supplies the other skill numbers.
  if (auto sheet = services.StrikerFKSkills(name)) {
    slowShotChance = sheet->slowShotChance;
    normalShotChance = sheet->normalShotChance;
    willGoalChance = sheet->willGoalChance;
  } else {
    engine::Debug::LogWarning(std::string("PlayerAI: no free-kick skills for ") + name + "; kept as they were");
  }
  const int32_t i = Index(skillLevel);
  const FreeKickRow& t = kFreeKick[i];
  nextShotDelayMin = t.nextShotDelayMin;
  nextShotDelayMax = t.nextShotDelayMax;
  lowShotChance = t.lowShotChance;
  willMissLateralMin = t.willMissLateralMin;
  willMissLateralMax = t.willMissLateralMax;
  willMissVerticalMax = t.willMissVerticalMax;
  maxShotSlow = t.maxShotSlow;
  minShotSlow = t.minShotSlow;
  maxShotNormal = t.maxShotNormal;
  minShotNormal = t.minShotNormal;
  maxShotFast = t.maxShotFast;
  minShotFast = t.minShotFast;
  willGoalLateralMin = t.willGoalLateralMin;
  willGoalLateralMax = t.willGoalLateralMax;
  willGoalHeightMin = t.willGoalHeightMin;
  willGoalHeightMax = t.willGoalHeightMax;
  curveShotChance = t.curveShotChance;
  curveShotMin = t.curveShotMin;
  curveShotMax = t.curveShotMax;
  maliciousShotChance = t.maliciousShotChance;
  internalCurveChance = t.internalCurveChance;
  slowAndCurveChance = t.slowAndCurveChance;
  centralShotChance = t.centralShotChance;
  centralHighShotChance = t.centralHighShotChance;
  topPoleGoalChance = lateralPoleGoalChance = t.poleGoalChance;
  traitChance = t.traitChance;
  switch (static_cast<Level>(i)) {
    case Level::very_easy:
    case Level::easy:
      curveBallStat = powerBallStat = accuracyBallStat = 1;
      break;
    case Level::medium:
      curveBallStat = 2;
      powerBallStat = 1;
      accuracyBallStat = 2;
      break;
    case Level::hard:
      curveBallStat = R(3, 5);
      powerBallStat = 2;
      accuracyBallStat = R(3, 5);
      break;
    case Level::very_hard: {
      accuracyBallStat = R(6, 9);
      const bool curveFirst = R(0, 100) < 50;
      curveBallStat = curveFirst ? 8 : 7;
      powerBallStat = curveFirst ? 7 : 8;
      break;
    }
    case Level::ultra_hard:
      curveBallStat = R(8, 11);
      powerBallStat = R(9, 11);
      accuracyBallStat = R(8, 11);
      break;
  }
  // A wall makes the bot score less and wait longer. Slow kicks gain 15 points and normal ones
  // lose 10, so the share left for fast kicks shrinks by 5 unless the floor of 5 is reached. A
  // medium bot's longest delay goes from 1.7 to 1.95 s, or to 3.45 s when the wall moves.
  if (data != nullptr && data->useWall) {
    willGoalChance *= 0.85f;
    nextShotDelayMax += 0.25f;
    slowShotChance += 15;
    normalShotChance = std::clamp(normalShotChance - 10, 5.0f, 100.0f);
    if (data->useMovingWall) nextShotDelayMax += 1.5f;
  }
  trait = AITraits::None;
  // Comes after the table and the wall changes because ApplyTrait overwrites or scales their
  // results. With traitChance 8, the draws 0 to 8 give the bot a trait.
  if (traitChance >= static_cast<float>(R(0, 100)) && initialisedFor_ != GameType::MiniGame) {
    trait = static_cast<AITraits>(R(1, 7));
    ApplyTrait();
  }
  fakeConnectionShown = showFakeConnectionPopup = false;
  fakeConnectionTimer = fakeConnectionRemoveTimer = -1;
}

// Bends the loaded numbers towards one playing style. The factors multiply what is there, so it
// must run once per load: a second call would stretch the LongWaiter delays again. FastShooter
// leaves 100 - 16 - 10 = 74 points for fast kicks.
void PlayerAI::ApplyTrait() {
  switch (trait) {
    case AITraits::SlowShooter:
      slowShotChance = 70;
      normalShotChance = 10;
      break;
    case AITraits::FastShooter:
      slowShotChance = 16;
      normalShotChance = 10;
      break;
    case AITraits::CentralPreference:
      willGoalLateralMin = 0.29f;
      centralHighShotChance = 35;
      break;
    case AITraits::CurveShooter:
      lowShotChance = 5;
      curveShotChance = 90;
      slowAndCurveChance = 90;
      curveShotMin = 0.75f;
      curveShotMax = 1;
      maliciousShotChance *= 1.1f;
      internalCurveChance *= 1.1f;
      // A medium bot gets exactly 4, and other levels get at least 6: a hard bot's 3 rises to 6,
      // while an ultra_hard 10 stays.
      curveBallStat = skillLevel == Level::medium ? 4 : std::max(6, curveBallStat);
      break;
    case AITraits::LowShooter:
      lowShotChance = 70;
      break;
    case AITraits::LongWaiter:
      nextShotDelayMin *= 1.33f;
      nextShotDelayMax *= 1.35f;
      break;
    default:
      break;
  }
}

void PlayerAI::InitShootingRace(GameplayManagerStateData* data) {
  BotMatchServices& services = BotMatchServices::Get();
  stubborness = 80;
  const char* name = ::Rerora::Rerora::AISkillLevelName(skillLevel);
  if (auto sheet = services.StrikerSRSkills(name)) {
    CopyThree(sheet->baseAngleAccuracy, baseAngleAccuracy, "baseAngleAccuracy");
    CopyThree(sheet->baseBullseyeFixedAccuracy, baseBullseyeFixedAccuracy, "baseBullseyeFixedAccuracy");
    CopyThree(sheet->baseBullseyeFixedPerfectChance, baseBullseyeFixedPerfectChance, "baseBullseyeFixedPerfectChance");
    nextShotDelayMin = sheet->nextShotDelayMin;
    nextShotDelayMax = sheet->nextShotDelayMax;
    if (data != nullptr && data->useWall) {
      // The cut applies at all three distances, so an accuracy of 60 becomes 52.2. It changes the
      // base values, and every later think in this match therefore starts from the lowered ones.
      for (Distances* d : {&baseAngleAccuracy, &baseBullseyeFixedAccuracy, &baseBullseyeFixedPerfectChance})
        for (float& value : *d) value *= 0.87f;
      nextShotDelayMin *= sheet->nextShotDelayMinWallsCoeff;
      nextShotDelayMax *= sheet->nextShotDelayMaxWallsCoeff;
      if (data->useMovingWall) {
        nextShotDelayMin *= sheet->nextShotDelayMinMovingWallsCoeff;
        nextShotDelayMax *= sheet->nextShotDelayMaxMovingWallsCoeff;
      }
      // The coefficients are multiplied together, so these floors keep the delay from shrinking
      // towards zero.
      nextShotDelayMin = std::max(nextShotDelayMin, 0.2f);
      nextShotDelayMax = std::max(nextShotDelayMax, 0.45f);
    }
  } else {
    engine::Debug::LogWarning(std::string("PlayerAI: no shooting-race skills for ") + name + "; kept as they were");
  }
  const int32_t i = Index(skillLevel);
  const RaceRow& t = kRace[i];
  rubberBandingBetterActivation = 7;
  rubberBandingWorseActivation = t.rubberBandingWorseActivation;
  maxShotFast = t.maxShotFast;
  minShotFast = t.minShotFast;
  maxShotNormal = t.maxShotNormal;
  minShotNormal = t.minShotNormal;
  maxShotSlow = t.maxShotSlow;
  minShotSlow = t.minShotSlow;
  slowShotChance = t.slowShotChance;
  normalShotChance = t.normalShotChance;
  // This is the run of misses after which PrepareRaceTarget forces a hit: 2 or 3 for the two
  // lowest levels, 1 or 2 for the next three. At 1, the top level's next shot after a miss is a
  // planned hit unless rubber banding raises the limit.
  if (i <= 1) {
    baseMaxConsecutiveMissedShots = R(2, 4);
  } else if (i <= 4) {
    baseMaxConsecutiveMissedShots = R(1, 3);
  } else {
    baseMaxConsecutiveMissedShots = 1;
  }
  baseMaxConsecutiveHitShots = t.baseMaxConsecutiveHitShots;
  baseBullsEyeMovingAccuracyFactor = t.movingAccuracyFactor;
  baseBullsEyeMovingPerfectChanceFactor = t.movingPerfectChanceFactor;
  baseMovingTargetPreference = t.movingTargetPreference;
  if (i >= 4) curveBallStat = 3;
  if (i == 5) powerBallStat = 2;
  // The live copies start equal to the base values. Rubber banding scales only the live ones, and
  // SetupAISkill copies the base back at each think.
  angleAccuracy = baseAngleAccuracy;
  bullsEyeFixedAccuracy = baseBullseyeFixedAccuracy;
  bullseyeFixedPerfectChance = baseBullseyeFixedPerfectChance;
  bullsEyeMovingAccuracyFactor = baseBullsEyeMovingAccuracyFactor;
  bullsEyeMovingPerfectChanceFactor = baseBullsEyeMovingPerfectChanceFactor;
  movingTargetPreference = baseMovingTargetPreference;
  hasUsedTrickShot = false;
}

// ---------------------------------------------------------------- thinking

void PlayerAI::OnBeginThink(GameplayManagerStateData& data) {
  const auto page = BotMatchServices::Get().IngameScores();
  const int32_t a = page ? page->opponentHits : 0;
  const int32_t b = page ? page->playerHits : 0;
  SetupAISkill(data);
  if (UsesFreeKickTiming(data)) {
    // A free kick is aimed when one second is left; a shorter delay, such as 0.8 s, is aimed on
    // the first tick that counts.
    chooseTargetDelay = 1;
    return;
  }
  if (b - a >= rubberBandingBetterActivation) {
    RubberBandingBetter();
  } else if (a - b >= rubberBandingWorseActivation) {
    RubberBandingWorse();
  }
  // Taken after the rubber band, so both factors carry its changes. With a timer of 2 s and a
  // reaction of 0.9 the delay is 1.8, and the target is picked after 0.2 s of waiting.
  chooseTargetDelay = nextShotTimer * reactionToTargetLoss;
}

void PlayerAI::SetupAISkill(GameplayManagerStateData& data) {
  BotMatchServices& services = BotMatchServices::Get();
  if (UsesFreeKickTiming(data)) {
    const bool miniGame = data.gameType == GameType::MiniGame;
    const bool redBlueKeeper = IsKeeperMiniGame(data) && data.miniGameData.redBlueConfig.useRedBlue;
    nextShotTimer = U(nextShotDelayMin, nextShotDelayMax);
    // Twenty draws in a hundred lengthen the wait in a match. Mini games never get this extra: a
    // red-blue keeper game has 2 to 2.4 s on either path, and other mini games keep the plain
    // delay.
    if (R(0, 100) <= 19) {
      if (miniGame) {
        if (redBlueKeeper) nextShotTimer = U(2, 2.4f);
        return;
      }
      nextShotTimer += U(0.5f, 1.2f);
    }
    if (!miniGame) {
      if (R(0, 100) <= 5 && services.Player().level > 12) {
        showFakeConnectionPopup = true;
        // The kick is put off by p plus 0.1 s, which leaves time for the panel to come and go.
        // With p = 3 and q = 0.5 the kick comes 3.1 s later, and the panel is due for removal
        // between 2.06 and 2.96 s after the start.
        const float p = U(2.2f, 3.5f);
        nextShotTimer += p + 0.1f;
        const float q = U(0.1f, 1.1f);
        fakeConnectionTimer = q;
        fakeConnectionRemoveTimer = q + p * U(0.52f, 0.82f);
      }
    } else if (redBlueKeeper) {
      nextShotTimer = U(2, 2.4f);
    }
    return;
  }
  maxConsecutiveMissedShots = baseMaxConsecutiveMissedShots;
  maxConsecutiveHitShots = baseMaxConsecutiveHitShots;
  // The rubber band scales the kick for this think only: kept, it compounded
  // with every think (and into the next match) until every aim missed.
  if (!sceneShotPower_) sceneShotPower_ = shotPower;
  shotPower = *sceneShotPower_;
  // Everything the rubber band touches is restored from its base here before the next adjustment;
  // a new scaled value needs the same treatment or it would grow from think to think.
  movingTargetPreference = baseMovingTargetPreference;
  bullsEyeMovingAccuracyFactor = baseBullsEyeMovingAccuracyFactor;
  bullsEyeMovingPerfectChanceFactor = baseBullsEyeMovingPerfectChanceFactor;
  reactionToTargetLoss = U(0.8f, 1);
  if (services.WaveModeEnabled()) reactionToTargetLoss = U(0.5f, 0.8f);
  angleAccuracy = baseAngleAccuracy;
  bullsEyeFixedAccuracy = baseBullseyeFixedAccuracy;
  bullseyeFixedPerfectChance = baseBullseyeFixedPerfectChance;
  nextShotTimer = U(nextShotDelayMin, nextShotDelayMax);
  if (data.otherPlayerShots && data.otherPlayerShots->GetCurrentDistance() == PlayerShots::Distance::Far)
    nextShotTimer += 0.1f;
}

// Helps a bot that is far behind. The miss limit starts at 3 at most, so it drops to 0 or below
// and one miss is enough to force the next hit. The shorter timer and smaller reaction value also
// make it pick and kick sooner.
void PlayerAI::RubberBandingBetter() {
  maxConsecutiveMissedShots -= 3;
  maxConsecutiveHitShots += 4;
  nextShotTimer *= 0.8f;
  for (size_t k = 0; k < 3; ++k) {
    angleAccuracy[k] *= 1.57f;
    bullsEyeFixedAccuracy[k] *= 1.57f;
    bullseyeFixedPerfectChance[k] *= 1.57f;
    // The three single factors sit inside the loop over distances and are scaled on each pass: a
    // preference of 20 ends at 20 * 1.2 * 1.2 * 1.2 = 34.56.
    bullsEyeMovingAccuracyFactor *= 1.26f;
    bullsEyeMovingPerfectChanceFactor *= 1.12f;
    movingTargetPreference *= 1.2f;
  }
  shotPower *= 1.145f;
  reactionToTargetLoss *= 0.75f;
}

// Holds back a bot that is far ahead. A hit limit of 2 becomes 1, so after one hit the next shot
// can be a planned hit only through the rule on misses. Perfect hits suffer most: a chance of 40
// falls to 10.
void PlayerAI::RubberBandingWorse() {
  maxConsecutiveMissedShots += 2;
  maxConsecutiveHitShots -= 1;
  nextShotTimer *= 1.22f;
  shotPower *= 0.84f;
  for (size_t k = 0; k < 3; ++k) {
    angleAccuracy[k] *= 0.85f;
    bullsEyeFixedAccuracy[k] *= 0.85f;
    bullseyeFixedPerfectChance[k] *= 0.25f;
    bullsEyeMovingAccuracyFactor *= 0.9f;
    bullsEyeMovingPerfectChanceFactor *= 0.85f;
    movingTargetPreference *= 0.95f;
  }
}

bool PlayerAI::RaceAim(const GameplayManagerStateData& data) const {
  return data.gameType == GameType::Targets ||
         (data.gameType == GameType::MiniGame && data.miniGameType == MiniGameType::TargetShoting);
}

bool PlayerAI::WillScoreFlag(const GameplayManagerStateData& data) const {
  return RaceAim(data) ? lastPrepareData.willHit : willGoal;
}

// Runs one tick and returns true once the kick is due. It goes on returning true on later ticks
// until OnBeginThink draws a new timer, so the caller has to act on it and start the next think.
bool PlayerAI::OnThink(GameplayManagerStateData& data) {
  BotMatchServices& services = BotMatchServices::Get();
  // Returns before the timers run, so a freeze or real network trouble pauses the countdown
  // instead of using it up.
  if (botFrozen || services.ProblemsWithNetwork()) return false;
  if (showFakeConnectionPopup) {
    if (fakeConnectionTimer > 0 && !fakeConnectionShown) {
      if (!services.IsWaitingMiniPanelActive())
        services.ShowWaitingMiniPanel("feedback_stabilizing_connection", 1000);
      fakeConnectionShown = true;
    } else if (fakeConnectionRemoveTimer < 0) {
      services.RemoveWaitingMiniPanel();
      showFakeConnectionPopup = fakeConnectionShown = false;
    }
  }
  const float dt = GameplayManager::Services().GameClockDeltaTime();
  fakeConnectionRemoveTimer -= dt;
  fakeConnectionTimer -= dt;
  nextShotTimer -= dt;
  // The aim is chosen as late as chooseTargetDelay allows, so it rests on the targets and wall of
  // that moment. A negative delay means the aim for this think is already settled.
  if (chooseTargetDelay >= 0 && chooseTargetDelay >= nextShotTimer) {
    PrepareTarget(data);
    // chooseTargetDelay stays set here, so the next tick looks for a target again. The kick cannot
    // come due meanwhile, because PrepareRaceTarget resets the timer and this returns false.
    if (noTarget_) return false;
    if (RaceAim(data)) {
      if (lastPrepareData.selectedTarget != nullptr) {
        for (const auto& t : services.ActiveTargets()) {
          // Only a moving bullseye needs a lead: its position is replaced by the one it will have
          // after the remaining wait, the longest flight and 0.7 s more. PrepareShot must run
          // afterwards, since it reads this position.
          if (t.target != lastPrepareData.selectedTarget || t.type != TargetType::Bullseye || !(t.speed > 0)) continue;
          const float maxFlight = data.otherPlayerShots ? data.otherPlayerShots->GetMaxFlyingTime(data) : 0;
          lastPrepareData.targetPos =
              services.TargetFuturePosition(t.target, data.MatchTimeNow() + maxFlight + nextShotTimer + 0.7f);
        }
      }
      PrepareShot(data);
    }
    if (data.otherPlayerShots)
      data.otherPlayerShots->ComputeAIShotData(data, lastShotData.targetPos, lastShotData.speed,
                                               lastShotData.lateralForce, WillScoreFlag(data), nextShotTimer);
    // Closes the choice for this think; otherwise each later tick would draw a new aim.
    chooseTargetDelay = -1;
  }
  return nextShotTimer <= 0;
}

// Sends the stored shot again with no wait left. It does not choose a target, so the aim is the
// one the last preparation left in lastShotData.
void PlayerAI::ForceShoot(GameplayManagerStateData& data) {
  forceShoot = true;
  if (data.otherPlayerShots)
    data.otherPlayerShots->ComputeAIShotData(data, lastShotData.targetPos, lastShotData.speed,
                                             lastShotData.lateralForce, WillScoreFlag(data), 0);
}

// OnBeginThink draws new timers, so a countdown that was interrupted is dropped and not resumed.
void PlayerAI::RestartBot(float secondsPassed) {
  if (FakeServer* fake = FakeServer::Instance()) fake->BotRandomPointsForMinimize(secondsPassed);
  botFrozen = false;
  if (GameplayManagerStateData* data = CurrentMatch()) OnBeginThink(*data);
}

// May be called at any time: the panel is removed only if it was marked as shown, and clearing the
// flag keeps OnThink from raising it again before SetupAISkill plans a new one.
void PlayerAI::EndMadeUpConnectionTrouble() {
  if (showFakeConnectionPopup && fakeConnectionShown) BotMatchServices::Get().RemoveWaitingMiniPanel();
  showFakeConnectionPopup = fakeConnectionShown = false;
  fakeConnectionTimer = fakeConnectionRemoveTimer = -1;
}

// ---------------------------------------------------------------- the kick

void PlayerAI::PrepareTarget(GameplayManagerStateData& data) {
  noTarget_ = false;
  // One draw is split into three bands. With slow 20 and normal 53, a draw below 20 is slow, one
  // below 73 is normal and the rest are fast.
  const float s = U(0, 100);
  slowKick_ = s < slowShotChance;
  if (slowKick_) {
    strikerSpeed = U(minShotSlow, maxShotSlow);
  } else if (s < slowShotChance + normalShotChance) {
    strikerSpeed = U(minShotNormal, maxShotNormal);
  } else {
    strikerSpeed = U(minShotFast, maxShotFast);
  }
  if (UsesTargetRules(data)) {
    PrepareRaceTarget(data);
  } else {
    PrepareFreeKick(data);
  }
}

void PlayerAI::PrepareFreeKick(GameplayManagerStateData& data) {
  const bool miniGame = data.gameType == GameType::MiniGame;
  const bool slow = slowKick_;
  // 1. Curve.
  float d = U(0, 100);
  float threshold = curveShotChance;
  // Slow kicks draw again against their own chance, so at the higher levels they curve far more
  // often: 75 against 27 for a very_hard bot.
  if (slow) {
    d = U(0, 100);
    threshold = slowAndCurveChance;
  }
  const bool curved = d < threshold;
  strikerEffect = curved ? U(curveShotMin, curveShotMax) : U(0, 0.1f);

  // 2. Tricks.
  PlayerShots* shots = data.otherPlayerShots.get();
  // Cleared on every kick, so that the last kick's trick does not carry over.
  if (shots) shots->trickIndex = 0;
  bool tricksAllowed = false;
  if (IsKeeperMiniGame(data) && data.miniGameData.canDoSpecialMoves) {
    useTrickShotProbability = 0.4f;
    // Clearing the flag lets each kick of this mini game try for a trick at a steady 0.4.
    // Elsewhere the flag lasts until the next InitFreeKicks, which allows one trick per load.
    hasUsedTrickShot = false;
    tricksAllowed = true;
  }
  float bonus = 0;
  if (!hasUsedTrickShot) {
    if (U(0, 1) <= useTrickShotProbability && (tricksAllowed || data.useSpecialMove)) {
      hasUsedTrickShot = true;
      if (shots) shots->trickIndex = R(1, 5);
      bonus = 2.5f;
    }
    // Each kick without a trick raises the chance. Starting at 0.3, it passes 1 after at most
    // three such kicks, and the next one is certain if special moves are allowed.
    useTrickShotProbability += U(0.25f, 0.3f);
  }

  // 3, 4. Score or miss.
  float x = 0, height = 0;
  if (U(0, 100) < bonus + willGoalChance) {
    willGoal = true;
  } else {
    // A mini game kick is planned as a goal even when the draw fails.
    willGoal = miniGame;
  }
  if (!willGoal) {
    // Sixty in a hundred misses go wide and the others go high. All work on the positive side
    // first and are mirrored at the end, which is why the limits for x hold for both posts.
    const float l = U(0, 100), m = U(0, 100), o = U(0, 100);
    if (l < 60) {
      x = U(willMissLateralMin, willMissLateralMax);
      height = U(0.45f, 2.2f);
      const float t = U(0, 100);
      if (t < 10) height = U(2.4f, 3.3f);
      const float u = U(0, 100);
      if (u < lowShotChance) {
        height = U(0, 0);
        // A ball along the ground has to be wider than other misses, at least 0.63 goal widths
        // from the centre.
        x = std::max(x, 0.63f);
      }
      if (m < lateralPoleGoalChance && !(t < 10)) x = U(0.53f, 0.57f);
    } else {
      const float t = U(0, 100);
      x = t < 10 ? U(0, 0.3f) : U(0.3f, 0.5f);
      height = o < topPoleGoalChance ? U(2.31f, 2.4f) : U(2.44f, willMissVerticalMax);
    }
    if (!(U(0, 1) >= 0.5f)) x = -x;
  } else {
    x = U(willGoalLateralMin, willGoalLateralMax);
    const float v = U(0, 100);
    height = U(willGoalHeightMin, willGoalHeightMax);
    if (v < lowShotChance) height = R(0, 100) < 85 ? 0.0f : U(0.35f, 0.75f);
    // A slow kick this high turns into a lob over the wall: lowest speed and a height in a narrow
    // band. A height of 1.3 or less leaves it as drawn.
    if (data.useWall && slow && height > 1.3f) {
      strikerSpeed = 0;
      height = U(2.05f, 2.07f);
    }
    if (miniGame) {
      height = std::min(height, 2.07f);
      x = std::min(x, 0.44f);
    }
    bool top = U(0, 100) < topPoleGoalChance;
    bool side = U(0, 100) < lateralPoleGoalChance;
    if (miniGame) top = side = false;
    if (top) height = strikerEffect > 0.9f ? 2.2f : U(2.22f, 2.234f);
    if (side) {
      // These values already carry their side, so they skip the random mirroring in the other
      // branch. From spot 0 the kick goes only to the negative post. A strong curve pulls it
      // slightly inwards: -0.49 becomes about -0.478.
      switch (StartIndex(data)) {
        case 0:
          x = -0.49f;
          break;
        case 1:
          x = U(0, 1) >= 0.5f ? -0.465f : 0.49f;
          break;
        default:
          x = U(0, 1) >= 0.5f ? -0.49f : 0.465f;
          break;
      }
      if (strikerEffect > 0.7f) x *= 0.975f;
    } else {
      // A central shot replaces both x and height, including a height just set for the crossbar.
      // The high variant is drawn only when the first draw fails.
      if (U(0, 100) < centralShotChance) {
        x = U(0.05f, 0.11f);
        height = U(0.2f, 1.35f);
      } else if (U(0, 100) < centralHighShotChance) {
        x = U(0, 0.13f);
        height = U(1.85f, willGoalHeightMax);
      }
      if (!(U(0, 1) >= 0.5f)) x = -x;
    }
  }

  // 5. Which way the curve bends.
  if (curved && height > 0.6f) {
    const float c = U(0, 100);
    // strikerEffect is still positive here. Below internalCurveChance it gets the opposite sign to
    // x, otherwise the same sign: for x = -0.3 it stays positive in the first case and turns
    // negative in the second.
    if (c < internalCurveChance) {
      if (Sign(x) == Sign(strikerEffect)) strikerEffect = -strikerEffect;
      const int32_t start = StartIndex(data);
      if (willGoal && ((x < -0.25f && start == 2) || (x > 0.25f && start == 1))) {
        // A goal curving this way from spot 1 or 2 towards that side is pushed into the corner: x
        // = -0.3 from spot 2 becomes -0.45, at a height of at least 1.76.
        x = Sign(x) * 0.45f;
        height = std::max(height, 1.76f);
      }
    } else if (Sign(x) != Sign(strikerEffect)) {
      strikerEffect = -strikerEffect;
    }
  }
  // 6.
  mustHitWall = data.useWall && !willGoal && U(0, 100) < 50;
  // 7.
  if (shots && shots->trickIndex == 3 && hasUsedTrickShot) {
    strikerSpeed = U(minShotSlow, maxShotSlow * 1.1f);
    // This trick is kicked slowly, so the ball is also given a minimum height. A height that is
    // already greater stays.
    height = std::max(height, U(1.1f, willGoalHeightMax));
  }
  // 8. The malicious kick: a curl in from near the centre. Only a kick meant
  // to score takes it, so a planned miss never turns into one between the posts.
  if (willGoal && curved && !data.useWall && height > 1 && U(0, 100) <= maliciousShotChance && !miniGame) {
    const float m = U(0, 100);
    // Replaces the curve, speed and side chosen in the earlier steps, so it has to come after
    // them. The curve is positive and x is negative in every branch.
    strikerEffect = U(0.85f, 1);
    if (m > 50) {
      strikerSpeed = U(0.9f, 1);
      x = U(-0.2f, -0.21f);
      if (height < 1.8f) x = -0.26f;
    } else {
      strikerSpeed = U(0.7f, 0.8f);
      x = U(-0.28f, -0.36f);
    }
    // Remains after this kick, because the stat is drawn only in InitFreeKicks: a bot with 3 goes
    // on with 5.
    curveBallStat = std::clamp(curveBallStat, 5, 9);
    if (StartIndex(data) == 2) {
      height = std::max(height, 1.75f);
      x = -0.445f;
    }
  }
  // 9.
  strikerHeightMax = height;
  lastShotData.selectedTarget = nullptr;
  lastShotData.targetPos = GoalPoint(data, x * ::Rerora::Rerora::kGoalWidth, height);
  lastShotData.speed = strikerSpeed;
  lastShotData.lateralForce = strikerEffect;
  // Comes last, since it replaces the target and curve just stored. Speed and strikerHeightMax
  // stay as planned for the miss.
  if (mustHitWall) AimAtWall(data);
}

// Turns a planned miss into a shot at a wall member. If there is no wall node or no active member,
// it returns early and the stored miss stands.
void PlayerAI::AimAtWall(GameplayManagerStateData& data) {
  WallManager* wall = data.wallManager.get();
  engine::Transform* node = wall != nullptr ? wall->wallTransform.get() : nullptr;
  if (node == nullptr) return;
  const Vector3 kept = node->position();
  Vector3 future;
  // The wall is moved for a moment to where it will be in 1.4 s, so that the members' world
  // positions can be read there. If no future position is given, the present one is used.
  if (GameplayManager::Services().FutureWallWorldPosition(data.MatchTimeNow() + 1.4f, future)) node->SetPosition(future);
  std::vector<Vector3> members;
  for (int32_t i = 0; i < node->childCount() && members.size() < 5; ++i) {
    engine::Transform* m = node->GetChild(i);
    if (m != nullptr && m->gameObject()->activeSelf()) members.push_back(m->position());
  }
  // The wall must be put back before the early return below, or a wall without active members
  // would stay displaced.
  node->SetPosition(kept);
  if (members.empty()) return;
  Vector3 aim = members[static_cast<size_t>(R(0, static_cast<int32_t>(members.size())))];
  aim.y = data.useMovingWall ? U(1.1f, 1.33f) : U(1.1f, 1.5f);
  lastShotData.targetPos = aim;
  // A curve would carry the ball away from the chosen member, so the kick is straight.
  lastShotData.lateralForce = 0;
}

void PlayerAI::PrepareRaceTarget(GameplayManagerStateData& data) {
  BotMatchServices& services = BotMatchServices::Get();
  // The list is held in a local because chosen and moving point into it until the end of the
  // method.
  const std::vector<BotMatchServices::TargetView> active = services.ActiveTargets();
  if (active.empty()) {
    // Nothing to aim at: try again in a quarter of a second.
    nextShotTimer = chooseTargetDelay = 0.25f;
    noTarget_ = true;
    return;
  }
  const Ball::BallPhysics* ball = data.otherBallPhysics.get();
  const int32_t hits = ball != nullptr ? ball->playerStats.continuousTargetHitCount : 0;
  const int32_t misses = ball != nullptr ? ball->playerStats.continuousTargetMissCount : 0;
  const BotMatchServices::TargetView* chosen = nullptr;
  // After a hit the bot tends to stay with its target: with stubborness 80, eighty draws in a
  // hundred. prevTarget is only compared, so a target that is no longer active simply leads to a
  // new pick.
  if (stubborness > static_cast<float>(R(0, 100)) && hits > 0) {
    for (const auto& t : active)
      if (t.target == prevTarget) chosen = &t;
  }
  if (chosen == nullptr) {
    chosen = &active[static_cast<size_t>(R(0, static_cast<int32_t>(active.size())))];
    if (data.useMovingTargets) {
      std::vector<const BotMatchServices::TargetView*> moving;
      for (const auto& t : active)
        if (t.type == TargetType::Bullseye && t.speed != 0) moving.push_back(&t);
      // More moving targets make a switch to one likelier: a preference of 22 with three of them
      // gives 66 against a draw of 0 to 99.
      if (!moving.empty() && movingTargetPreference * static_cast<float>(moving.size()) > static_cast<float>(R(0, 100)))
        chosen = moving[static_cast<size_t>(R(0, static_cast<int32_t>(moving.size())))];
    }
  }
  prevTarget = chosen->target;
  const int32_t k = data.otherPlayerShots ? static_cast<int32_t>(data.otherPlayerShots->GetCurrentDistance()) : 0;
  // The accuracy arrays hold three distances, so any other value is held to the nearest end.
  const size_t kk = static_cast<size_t>(std::clamp(k, 0, 2));
  const float lateral = U(-0.8f, 0.8f);
  float a = 0, p = 0;
  const bool moves = chosen->speed > 0;
  if (chosen->type == TargetType::Bullseye) {
    a = bullsEyeFixedAccuracy[kk] * (moves ? bullsEyeMovingAccuracyFactor : 1);
    p = bullseyeFixedPerfectChance[kk] * (moves ? bullsEyeMovingPerfectChanceFactor : 1);
  } else if (chosen->type == TargetType::TopLeftAngle || chosen->type == TargetType::TopRightAngle) {
    a = angleAccuracy[kk];
  }
  const int32_t e = R(0, 100), f = R(0, 100);
  lastPrepareData.selectedTarget = chosen->target;
  lastPrepareData.targetPos = chosen->position;
  // The hit limit blocks the accuracy draw but not the rule on misses. Both guards matter after
  // rubber banding: hits < 1 lets a bot without a run hit whatever the limit, and misses > 0 stops
  // a limit of 0 or less from making every shot a hit.
  lastPrepareData.willHit = (a > static_cast<float>(e) && (hits < 1 || hits < maxConsecutiveHitShots)) ||
                            (misses > 0 && misses >= maxConsecutiveMissedShots);
  // Drawn separately from willHit; GetShotTarget looks at it only for a bullseye that is to be
  // hit.
  lastPrepareData.willHitCenter = p > static_cast<float>(f);
  lastPrepareData.lateralForce = lateral;
}

void PlayerAI::PrepareShot(GameplayManagerStateData& data) {
  lastShotData.selectedTarget = lastPrepareData.selectedTarget;
  lastShotData.targetPos = GetShotTarget(data, lastPrepareData, shotPower);
  lastShotData.speed = strikerSpeed;
  lastShotData.lateralForce = lastPrepareData.lateralForce;
}

// Turns the planned hit or miss into a point. L is the scaled shotPower, and its size widens most
// sideways offsets. The target is looked up again for its type and path, but the aim starts from
// prepared.targetPos, which may already hold the future position.
Vector3 PlayerAI::GetShotTarget(GameplayManagerStateData& data, const PrepareData& prepared, float L) {
  const float c = std::fabs(L);
  TargetType type = TargetType::Bullseye;
  BotMatchServices::TargetView view;
  bool found = false;
  for (const auto& t : BotMatchServices::Get().ActiveTargets()) {
    if (t.target == prepared.selectedTarget) {
      view = t;
      found = true;
    }
  }
  if (!found) view.position = prepared.targetPos;
  type = view.type;
  const Vector3 pos = prepared.targetPos;
  if (type == TargetType::Bullseye) {
    // Leans the offset back towards x = 0.5: a target at x = 2 is shifted to lower x by the draws
    // 0 to 70, one at x = -1 only by 0 to 30.
    const float T = pos.x < 0.5f ? 30.0f : (pos.x > 0.5f ? 70.0f : 50.0f);
    const float f = T >= static_cast<float>(R(0, 100)) ? -1.0f : 1.0f;
    if (prepared.willHit) {
      if (prepared.willHitCenter) return pos;
      // A hit off the centre: with L = 1 the shift is 0.57 sideways.
      return Vector3{pos.x + (0.5f + 0.07f * c) * f, pos.y + U(-0.25f, 0.26f), pos.z};
    }
    float dy = U(-0.3f, 0.8f);
    const float g = U(0.83f, 0.89f);
    float dx = 0;
    if (view.speed > 0) {
      const float s = R(0, 100) < 50 ? 1.1f : -1.1f;
      // A sideways mover is missed ahead or behind by 1.1. A vertical mover is missed above or
      // below, but a target under 1.4 always from above, since 1.0 - 1.1 would put the aim below
      // the ground.
      if (view.worldStartPos.x != view.worldEndPos.x) {
        dx = s;
        dy = U(-0.4f, 0.4f);
      } else {
        dx = U(-0.5f, 0.5f);
        dy = pos.y < 1.4f ? 1.1f : s;
      }
    } else {
      // With L = 1 the miss is 1.56 to 1.62 sideways, well clear of the 0.57 used for a hit.
      dx = f * (g + 0.73f * c);
    }
    return pos + Vector3{dx, dy, 0};
  }
  if (type == TargetType::TopLeftAngle || type == TargetType::TopRightAngle) {
    const bool left = type == TargetType::TopLeftAngle;
    // Both are shares of the goal's size. w is worked out as a negative value for either angle,
    // and the left one is mirrored at the end, so -0.42 becomes 0.42 there.
    float w = 0, h = 0;
    if (prepared.willHit) {
      h = U(0.79f, 0.88f);
      w = -0.42f;
    } else if (U(0, 100) < 40) {
      // Forty misses in a hundred go outside the post, beyond 0.5. With L = -0.1 the left angle
      // gives -0.075 - 0.535 = -0.61, while a positive L leaves it at -0.535.
      if (left) {
        w = L < 0 ? L * 0.75f - 0.535f : -0.535f;
      } else {
        w = L > 0 ? -0.75f * L - 0.53f : -0.53f;
      }
      h = U(0.49f, 1);
    } else {
      // The other misses start near the angle and move towards the centre as L grows: -0.4 with L
      // = 1 becomes -0.3. Those nearer the centre than 0.35 may go up to the full goal height.
      w = U(-0.33f, -0.42f) + 0.1f * c;
      if (w > -0.35f) {
        const float earlier = U(0.6f, 0.75f);
        h = R(0, 100) < 30 ? 1.0f : earlier;
      } else {
        h = U(0.61f, 0.72f);
      }
    }
    const float wPrime = left ? -w : w;
    return GoalPoint(data, wPrime * ::Rerora::Rerora::kGoalWidth, h * ::Rerora::Rerora::kGoalHeight);
  }
  return Vector3{};
}

}  // namespace Rerora::Player
