#pragma once
// A striker and its shots: turns the local player's finished swipe into a
// shot record, keeps the per-ball counters of a match, and answers the
// flight-time bounds of the striker's current kick.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "match/control/GameplayTypes.h"

namespace engine {
class Camera;
}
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

// Per-ball counters of one match.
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

class PlayerShots : public engine::MonoBehaviour {
 public:
  enum class Distance : int32_t { Near = 0, Mid = 1, Far = 2, Count = 3 };
  enum class PositioningType : int32_t { Normal = 0, Left = 1, Right = 2, MiddleLeft = 3, MiddleRight = 4 };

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

  void OnStartGame(GameplayManagerStateData& stateData);
  void PrepareNewShot() {}
  void PlaceStriker(bool /*moveCamera*/, GameplayManagerStateData& /*stateData*/, bool /*force*/) {}
  void MoveToNextPosition(GameplayManagerStateData& /*stateData*/, bool /*resetFlags*/) {}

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

  // Whether the ball, already set up for its flight, will touch the wall.
  bool CheckFutureWallCollsion(GameplayManagerStateData& stateData, Ball::BallPhysics& ball, engine::Vector3 startPos,
                               float delay);

  float GetMaxFlyingTime(GameplayManagerStateData& data);
  float GetMinFlyingTime(GameplayManagerStateData& data);

  // The kick animation for swipe speed ratio r (0 slowest .. 1 fastest).
  void PrepareAnim(GameplayManagerStateData& stateData, float r);

  void Fields(engine::FieldVisitor& v) override;

 private:
  // The error draws and assists of duels and some mini-games.
  void ApplyErrorModel(GameplayManagerStateData& stateData, float ax, float y, float az, engine::Vector3 g,
                       float a, float speedPct, bool directShot, ShotData& shot);
  engine::Vector3 SpotPosition(const engine::Transform& goalCenter) const;
};

}  // namespace Rerora::Player
