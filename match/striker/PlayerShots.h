#pragma once
// A striker and its shots: turns the local player's finished swipe into a
// shot record, keeps the per-ball counters of a match, and answers the
// flight-time bounds of the striker's current kick.

#include <cstdint>
#include <string>

#include "config/records/ShotPlacement.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "match/control/GameplayTypes.h"
#include "match/striker/PlayerStats.h"

namespace engine {
class Animator;
class Camera;
class ParticleSystem;
}
namespace protocol {
class shot_taken;
}
class AnimatorHandler;
namespace Rerora {
class GameplayManagerStateData;
}
namespace Rerora::Ball {
class BallPhysics;
}
namespace Rerora::Stage {
class ShootPosition;
}
namespace Rerora::Player {
class LookAtShotPos;
}

namespace Rerora::Player {

class PlayerShots : public engine::MonoBehaviour {
 public:
  using Distance = Shots::Distance;
  using PositioningType = Shots::PositioningType;

  // The shot record: copied whole wherever it goes.
  struct ShotData {
    Distance distance = Distance::Near;
    int32_t positionIndex = 0;
    engine::Vector3 start{};
    // Aim point on the goal plane, already shifted against the curve.
    engine::Vector3 target{};
    // Constant sideways acceleration along the shot's lateral axis, m/s².
    engine::Vector3 lateralForce{};
    float flyingTime = 0;
    float exitAngle = 0;
    float strength = 0;
    bool directShot = false;
    int32_t speed = 0;
    engine::Vector3 ballInterpolationOffset{};
    // Where the curve is meant to bring the ball on the goal plane.
    engine::Vector3 finalTarget{};
    // 0 no prediction, 1 the wall will be hit, -1 it will not.
    int32_t willHitWall = 0;
    bool isSpecial = false;
    float verticalError = 0;
    float lateralError = 0;
    int32_t lateralSign = 0;
    int32_t verticalSign = 0;
  };

  // ---- scene data ----
  Distance startDistance = Distance::Near;
  // The striker's model.
  engine::Ref<engine::GameObject> striker;
  int32_t playerId = 0;

  // ---- shot state ----
  int32_t RealSpeed = 0;
  int32_t animId = 0;
  float speedPercent = 0;
  static inline bool UseCorrection = true;
  ShotData lastShot;
  // Stat values with the current ball; 1 until the skills set them.
  int32_t ballAccuracy = 1;
  int32_t ballPower = 1;
  int32_t ballCurve = 1;
  // Fire level, counting from 1.
  int32_t ballFire = 1;
  int32_t trickIndex = 0;
  engine::Vector3 prevStartPosition{};
  engine::Vector3 startPosition{};
  engine::Vector3 direction{0, 0, -1};
  engine::Plane fieldPlane;
  engine::Plane ballPlane;
  engine::Plane goalPlane;
  engine::Rect goalArea;
  Distance currDistance = Distance::Near;
  engine::Ref<Stage::ShootPosition> shotStartPosition;
  engine::Vector3 lastDestination{};
  engine::Vector3 lastShotTarget{};
  float offsetAngle = 0;
  float offsetDistance = 0;

  // ---- test switch: preset shots per spot ----
  bool usefakeshot = false;
  float flyingTimeF = 0.504863f, exitAngleF = 1.0f, strengthF = 0.8065857f;
  engine::Vector3 targetF0{-3.58f, 2.1f, -20}, lateralForceF0{-0.3f, 0, 0}, finalTargetF0{-3, 2.1f, -20};
  engine::Vector3 targetF1{-3.41f, 2.1f, -20}, lateralForceF1{-0.3f, 0, 0}, finalTargetF1{-3, 2.1f, -20};
  engine::Vector3 targetF2{-3.711f, 2.1f, -20}, lateralForceF2{-0.3f, 0, 0}, finalTargetF2{-3, 2.1f, -20};

  // ---- placement ----
  // True: the striker walks the ring through `next`, false through `prev`.
  bool moveDirection = true;
  // Shots taken at the current distance.
  int32_t movesCounter = 0;
  // Pending moves that the target logic asked for.
  int32_t NeedToMove = 0;
  int32_t AINeedToMove = 0;

  // ---- kick animation ----
  std::string animName;

  // ---- keeper mini-game indicator ----
  engine::Ref<engine::ParticleSystem> redBlueIndicator;
  // 1 red, 0 blue.
  int32_t redBlueColor = 0;
  engine::RoutineHandle MoveIndicator{};

  // Raised after a move with the local striker's spot index (-1 without a spot).
  static inline engine::Event<int32_t> onStrikerShotReady;

  void OnStartGame(GameplayManagerStateData& stateData);
  void ResetStartPosition(GameplayManagerStateData& stateData);
  void PrepareNewShot(GameplayManagerStateData& stateData);
  // The match of the last call that named one.
  void PrepareNewShot();
  void PlaceStriker(bool isPlayer, GameplayManagerStateData& stateData, bool resetHeadPos);
  void MoveToNextPosition(GameplayManagerStateData& stateData, bool canChangeDistance);
  void MoveToNextDistance(GameplayManagerStateData& stateData);
  void MoveToSpecificDistance(GameplayManagerStateData& stateData, Distance distance, bool forced);
  void SetNewBarrierForPractice();

  // ---- kick animation choice and playback ----
  // A negative animId lets the speed choose the row (fast above 0.8); a
  // negative speed is the last shot's strength.
  void PrepareAnim(GameplayManagerStateData& stateData, int32_t animId, float speed);
  void PrepareAnimBot(GameplayManagerStateData& stateData, float strength, engine::Vector3 finalTarget);
  // False (logged, nothing changed) when the other device's id is not a row of the table.
  bool PrepareAnimFromNetwork(GameplayManagerStateData& stateData, int32_t animId);
  // Seconds until the foot meets the ball.
  float PlayShot(GameplayManagerStateData& stateData, float extraDelay, float startTime);
  float PlayShot(GameplayManagerStateData& stateData) { return PlayShot(stateData, 0, 0); }
  float PlayShot(GameplayManagerStateData& stateData, float extraDelay) { return PlayShot(stateData, extraDelay, 0); }
  void PlayShotStartAnim();
  float PlayShotTutorial();
  float GetShotDurationFK() const;
  float GetAnimDelay(GameplayManagerStateData& stateData);
  void SetAnimSwipeSpeed(float speed);
  static bool IsFastShot(float strength) { return strength > 0.8f; }
  void ComputeHeadDirectionBot(GameplayManagerStateData& stateData);

  // ---- keeper mini-game indicator ----
  engine::Routine ShowRedBlueIndicator();
  engine::Routine MoveIndicatorRoutine();
  void StopIndicatorMovement();

  // ---- shots from elsewhere ----
  // The opponent's shot rebuilt from the other device's record. False (logged,
  // lastShot kept) when the record names a kick animation outside the table.
  bool SetupLastShotFromNetwork(GameplayManagerStateData& stateData, const protocol::shot_taken& shotTaken);
  void ComputeAIShotData(GameplayManagerStateData& stateData, engine::Vector3 target, float strength,
                         float lateralInput, bool willHit, float extraTime);
  float GetFlyingTime(GameplayManagerStateData& stateData, engine::Vector3 start, engine::Vector3 target,
                      float strength, float lateralInput, float ballPower, engine::Vector3& lateralForce,
                      float& exitAngle, bool& directShot, engine::Vector3& shotTarget, engine::Vector3& finalTarget);
  // False when the line is nearly parallel to the plane (|dot| <= 0.05).
  static bool LinePlaneIntersection(engine::Vector3& intersection, engine::Vector3 linePoint, engine::Vector3 lineVec,
                                    engine::Vector3 planeNormal, engine::Vector3 planePoint);

  // The model's animator driver: its AnimatorHandler when it has one.
  AnimatorHandler* Handler() const;
  engine::Animator* ModelAnimator() const;
  LookAtShotPos* HeadLook() const;
  bool IsLocal(const GameplayManagerStateData& stateData) const;
  static bool IsDuelLike(const GameplayManagerStateData& stateData);

  Distance GetCurrentDistance() const { return currDistance; }
  Stage::ShootPosition* ShotStartPosition() const { return shotStartPosition.get(); }

  // Sets the planes and the goal area for a striker standing at `spot`
  // facing a goal whose centre transform is `goalCenter`.
  void SetUpPlanes(engine::Vector3 spot, const engine::Transform& goalCenter);

  // The local striker's shot from the last swipe, into lastShot. `ball`
  // null means the state's ball. False (logged, lastShot kept) when what it
  // needs is missing.
  bool ComputeShotData(GameplayManagerStateData& stateData, Ball::BallPhysics* ball);

  // Keeps a horizontal shot direction near the posts: beyond either post
  // line its angle is halved and capped. Writes the spot's distances to the
  // near and far post.
  void ClampDirection(const engine::Transform& goalCenter, engine::Vector3& finalDir, float& distanceMin,
                      float& distanceMax, bool aiEnabled);
  // The same from any spot and distance (the referee's re-check shares it).
  static void ClampDirectionFrom(const engine::Transform& goalCenter, engine::Vector3 spot, Distance distance,
                                 bool turnPostLines, engine::Vector3& finalDir, float& distanceMin, float& distanceMax);

  // Whether the ball, already set up for its flight, will touch the wall.
  bool CheckFutureWallCollsion(GameplayManagerStateData& stateData, Ball::BallPhysics& ball, engine::Vector3 startPos,
                               float delay);

  float GetMaxFlyingTime(GameplayManagerStateData& data);
  float GetMinFlyingTime(GameplayManagerStateData& data);

  void Fields(engine::FieldVisitor& v) override;

 private:
  // A kick along the ground from `from` towards `to`, turned in near the
  // posts: its ray, the distance along it to the goal plane, and where that
  // distance falls between the near and the far post (0..1).
  struct GoalAim {
    engine::Ray ray;
    float distance = 0;
    float ratio = 0;
  };
  GoalAim AimAtGoal(const engine::Transform& goalCenter, engine::Vector3 from, engine::Vector3 to, bool aiEnabled);

  // The flight-time window of a perfect touch of the current kick.
  void PerfectTouchTimes(GameplayManagerStateData& stateData, float& tMin, float& tMax);
  int32_t KickIndex(const GameplayManagerStateData& stateData, bool fast) const;
  void LeaveSpot();
  void StepSpot(GameplayManagerStateData& stateData, bool canChangeDistance, int32_t hitsToMove);
  void HeadLookAt(GameplayManagerStateData& stateData, bool redBlueDraw);
  void PlayState(const std::string& name, float normalizedTime);
  void SetAnimatorSpeed(float speed);
  void AdvanceAnimator();
  float AnimatorSpeed() const;

  GameplayManagerStateData* matchData_ = nullptr;

  // The ball the computer kicks with: its own stats, which this striker's
  // (1 for the opponent's) would cap at the weakest ball.
  struct BallStats {
    int32_t power = 1, curve = 1, accuracy = 1;
  };
  BallStats BotBallStats(const GameplayManagerStateData& stateData) const;

  // The error draws and assists of duels and some mini-games.
  void ApplyErrorModel(GameplayManagerStateData& stateData, float ax, float y, float az, engine::Vector3 g,
                       float a, float speedPct, bool directShot, ShotData& shot);
  engine::Vector3 SpotPosition(const engine::Transform& goalCenter);
};

}  // namespace Rerora::Player
