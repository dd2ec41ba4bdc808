#pragma once
// The computer opponent's striker. Each frame of its think state it counts
// down to the kick; on the way it chooses a target or a spot of the goal, how
// hard and with how much curve to kick and whether the kick is meant to
// score, and hands that to the striker's shot computation. Its skill level
// fills a per-match table of tendencies; a character trait and, in the
// shooting race, a rubber band with the score change them. Every draw comes
// from the engine's shared generator: only the player's device plays the bot.

#include <array>
#include <optional>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "match/control/GameplayTypes.h"
#include "match/control/Rerora.h"

namespace Rerora {
class GameplayManagerStateData;
}
namespace Rerora::Targets {
class ITarget;
}

namespace Rerora::Player {

class PlayerAI : public engine::MonoBehaviour {
 public:
  struct ShotData {
    const Targets::ITarget* selectedTarget = nullptr;
    engine::Vector3 targetPos{};
    float speed = 0;
    float lateralForce = 0;
  };
  struct PrepareData {
    const Targets::ITarget* selectedTarget = nullptr;
    engine::Vector3 targetPos{};
    bool willHitCenter = false;
    bool willHit = false;
    float lateralForce = 0;
  };
  enum class AITraits : int32_t {
    None = 0,
    SlowShooter = 1,
    FastShooter = 2,
    CentralPreference = 3,
    CurveShooter = 4,
    LowShooter = 5,
    LongWaiter = 6,
    Count = 7
  };
  using Distances = std::array<float, 3>;

  // ---- skill ----
  ::Rerora::Rerora::AISkillLevel skillLevel = ::Rerora::Rerora::AISkillLevel::medium;
  AITraits trait = AITraits::None;
  float traitChance = 0;
  // ---- ball stats handed to the shot ----
  int32_t curveBallStat = 1, powerBallStat = 1, accuracyBallStat = 1;
  // ---- timing ----
  float nextShotTimer = 0;
  float chooseTargetDelay = -1;
  float nextShotDelayMin = 0, nextShotDelayMax = 0;
  float reactionToTargetLoss = 1;
  // ---- strength brackets ----
  float maxShotFast = 1, minShotFast = 0.9f, maxShotNormal = 0.8f, minShotNormal = 0.5f, maxShotSlow = 0.2f,
        minShotSlow = 0;
  float slowShotChance = 20, normalShotChance = 60;
  // ---- free-kick aim ----
  float willGoalChance = 65, willGoalLateralMin = 0.31f, willGoalLateralMax = 0.465f, willGoalHeightMin = 0.76f,
        willGoalHeightMax = 2.2f, willMissLateralMin = 0.58f, willMissLateralMax = 0.75f, willMissVerticalMax = 3;
  float lowShotChance = 0, topPoleGoalChance = 10, lateralPoleGoalChance = 10, centralShotChance = 0,
        centralHighShotChance = 0;
  // ---- curve ----
  float curveShotChance = 10, curveShotMin = 0.5f, curveShotMax = 1, slowAndCurveChance = 50, internalCurveChance = 0,
        maliciousShotChance = 0;
  // ---- tricks and wall ----
  float useTrickShotProbability = 0.2f;
  bool hasUsedTrickShot = false, mustHitWall = false, willGoal = false;
  // ---- current kick ----
  float strikerSpeed = 0, strikerEffect = 0, strikerHeightMax = 1;
  // Of the order of 1: the shooting race's lateral input, scaled by the rubber band.
  float shotPower = 1;
  // ---- shooting race ----
  Distances baseAngleAccuracy{}, baseBullseyeFixedAccuracy{}, baseBullseyeFixedPerfectChance{};
  Distances angleAccuracy{}, bullsEyeFixedAccuracy{}, bullseyeFixedPerfectChance{};
  float baseBullsEyeMovingAccuracyFactor = 1, baseBullsEyeMovingPerfectChanceFactor = 1;
  float bullsEyeMovingAccuracyFactor = 1, bullsEyeMovingPerfectChanceFactor = 1;
  float baseMovingTargetPreference = 0, movingTargetPreference = 0;
  int32_t baseMaxConsecutiveMissedShots = 0, baseMaxConsecutiveHitShots = 0;
  int32_t maxConsecutiveMissedShots = 0, maxConsecutiveHitShots = 0;
  int32_t rubberBandingBetterActivation = 7, rubberBandingWorseActivation = 6;
  float stubborness = 80;
  const Targets::ITarget* prevTarget = nullptr;
  // ---- pause and made-up connection trouble ----
  bool botFrozen = false, forceShoot = false, showFakeConnectionPopup = false, fakeConnectionShown = false;
  float fakeConnectionTimer = -1, fakeConnectionRemoveTimer = -1;

  ShotData lastShotData;
  PrepareData lastPrepareData;

  void Fields(engine::FieldVisitor& v) override;

  void InitPlayerAI(GameType gameType);
  void OnBeginThink(GameplayManagerStateData& data);
  // True when the bot kicks now.
  bool OnThink(GameplayManagerStateData& data);
  void OnEndThink(GameplayManagerStateData& /*data*/) {}
  void ForceShoot(GameplayManagerStateData& data);
  void FreezeBot() { botFrozen = true; }
  void UnfreezeBot() { botFrozen = false; }
  void RestartBot(float secondsPassed);
  // The made-up connection notice ends with the match, wherever its timers stand.
  void EndMadeUpConnectionTrouble();

  // ---- steps, open for tests ----
  void SetupAISkill(GameplayManagerStateData& data);
  void RubberBandingBetter();
  void RubberBandingWorse();
  void PrepareTarget(GameplayManagerStateData& data);
  void AimAtWall(GameplayManagerStateData& data);
  void PrepareShot(GameplayManagerStateData& data);
  engine::Vector3 GetShotTarget(GameplayManagerStateData& data, const PrepareData& prepared, float lateralInput);

 private:
  void InitFreeKicks(GameplayManagerStateData* data);
  void InitShootingRace(GameplayManagerStateData* data);
  void ApplyTrait();
  void PrepareFreeKick(GameplayManagerStateData& data);
  void PrepareRaceTarget(GameplayManagerStateData& data);
  bool WillScoreFlag(const GameplayManagerStateData& data) const;
  // The shooting race and the target mini-game aim through PrepareShot.
  bool RaceAim(const GameplayManagerStateData& data) const;
  bool UsesTargetRules(const GameplayManagerStateData& data) const;
  bool UsesFreeKickTiming(const GameplayManagerStateData& data) const;
  GameType initialisedFor_ = GameType::Targets;
  bool slowKick_ = false;
  bool noTarget_ = false;
  std::optional<float> sceneShotPower_;
};

}  // namespace Rerora::Player
