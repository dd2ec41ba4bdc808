#pragma once
// A match ball's own flight: launch from a shot record, fixed steps in
// simulation time, a 64-state history ring that the ball is drawn from and
// can be rolled back along, and the recorded, current and predicted
// positions the keeper, cameras and shot computation ask for.

#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "match/net/GoalNetPhysics.h"
#include "match/striker/PlayerShots.h"

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Ball {

class BallGraphics;
class BallBonus;

class BallPhysics : public engine::MonoBehaviour {
 public:
  struct BallState {
    engine::Vector3 position{};
    // Simulation units (metres per simulation second).
    engine::Vector3 velocity{};
    engine::Quaternion rotation{};
    engine::Vector3 angularVelocity{};
    // Game-clock time at which the ball is in this state.
    float time = 0;
  };

  enum class GravityState : int32_t { Fake = 0, LerpToNormal = 1, Normal = 2 };

  enum class ColliderType : int32_t {
    Ground = 0, Net = 1, Target = 2, Other = 3, Goalkeeper = 4, Wall = 5, Pole = 6, NoFeedback = 7
  };

  // The last contact; its lastShotData is the shot being flown.
  struct Hit {
    ColliderType colliderType = ColliderType::Other;
    engine::Vector3 point{};
    engine::Vector3 normal{};
    engine::Vector3 relativeVelocity{};
    bool thunderBonus = false;
    bool goldBonus = false;
    Player::PlayerShots::ShotData lastShotData;
  };

  static constexpr int32_t kStatesCount = 64;
  // A step whose responses keep consuming no time could otherwise spin for ever.
  static constexpr int32_t kMaxStepsPerCall = 4096;

  // ---- scene data ----
  int32_t collisionsMask = 0, groundMask = 0, wallMask = 0, poleMask = 0, noFeedbackMask = 0;
  engine::Ref<GoalNetPhysics> goalNet;
  // The striker whose shots this ball flies.
  engine::Ref<Player::PlayerShots> shots;
  // Mini-game wind; only the shot computation reads it.
  engine::Vector3 windDirection{};
  float windAcceleration = 0;

  Player::PlayerStats playerStats;
  bool canCollide = true;
  float accumulator = 0;
  float goalETA = 0;
  std::array<BallState, kStatesCount> states{};
  int32_t stateIndex = 0;
  engine::Vector3 velocity{};
  engine::Vector3 angularVelocity{};
  engine::Vector3 gravity{};
  engine::Vector3 constAccel{};
  engine::Vector3 ballInterpolationOffset{};
  float flyingTime = 0;
  Hit lastHit;
  GoalNetPhysics::Hit lastNetHit;
  float timeMultiplier = 1;
  float invTimeMultiplier = 1;
  bool shotOutcomeSent = false, hasPassGoal = false;
  int32_t justGkColided = 0;
  bool useGoalCheckFix = false;
  bool hasFireRing = false;
  float lastTimeOffset = 0;
  bool willBeBlocked = false;
  bool topPost = false, pole = false;
  bool canUseLerp = false, lerpToPos = false;
  float lerpStartTime = 0, lerpEndTime = 0;
  engine::Vector3 startLerpPos{}, lerpToTarget{};
  GravityState gravityState = GravityState::Normal;
  engine::Plane goalPlane;
  engine::Plane wallPlane;
  engine::Rect goalArea;
  bool isGoal = false, isOut = false, hasHitTarget = false, hasHitCrossbar = false, gkCollided = false,
       wallCollided = false;
  bool wasWallCollided = false;
  int32_t willHitWall = 0;
  bool physicsEnabled = false;
  bool shotByPlayer = false, replayMode = false;
  bool firstNetHit = true;
  bool wasFirstNetHitPosSide = false;
  float startShotTime = 0, endShotTime = 0;
  float startShotMatchTime = 0;
  float disableTime = 0;
  bool disableCamera = false;
  bool isPlayerBall = false;
  bool stopEffectEnable = false;
  bool isUsingEnginePhysics = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  // ---- launch and reset ----
  // Launches a flight. False (logged, nothing changed) when the shot cannot
  // fly: no positive flying time or time multiplier, or a lofted shot aimed
  // at exactly its start height.
  bool Shot(const Player::PlayerShots::ShotData& shotData, float timeMult, float timeOffset, bool isPlayer,
            bool isReplay, bool prepared);
  bool Shot(const Player::PlayerShots::ShotData& shotData, bool isPlayer, bool isReplay) {
    return Shot(shotData, 1, 0, isPlayer, isReplay, false);
  }
  bool Shot(const Player::PlayerShots::ShotData& shotData, float timeMult, bool isPlayer, bool isReplay) {
    return Shot(shotData, timeMult, 0, isPlayer, isReplay, false);
  }
  // The launch state without starting the flight; false as for Shot.
  bool PrepareShot(const Player::PlayerShots::ShotData& shotData, float timeMult, float startShotT);
  void UndoShot();
  void SetPosition(engine::Vector3 p);
  void DisableCustomPhysics() { physicsEnabled = false; }
  void ToggleCollision(bool value) { canCollide = value; }
  void LerpToPosition(engine::Vector3 target, float startTime, float endTime, float stayTime);
  // Rewinds the flight by `offset` seconds of game time; false (nothing
  // changed) without a flight or an entry that old. `error` receives the
  // part of the offset the history could not match.
  bool Rollback(float offset, float& error);
  void OnStartGame(GameplayManagerStateData& data);

  // One frame of the flight at game time `now` after a frame of `dt`; the
  // per-frame hook calls it with the game clock.
  void Drive(float now, float dt);
  // Runs fixed steps while `acc` (simulation seconds) is positive.
  void Move(float& acc);
  // Puts the drawn ball between the two history entries around `now`.
  void UpdateGraphics(float now);

  // Launch velocity and gravity that bring the ball from `origin` through
  // `target` after `T` seconds leaving at `exitAngle` degrees to its
  // horizontal speed. False (logged) for a zero T or a zero height change.
  static bool CalculateBestThrowSpeed(engine::Vector3 origin, engine::Vector3 target, float T, float exitAngle,
                                      engine::Vector3& outVelocity, engine::Vector3& outGravity);

  // ---- queries ----
  engine::Vector3 GetPosition() const { return states[static_cast<size_t>(stateIndex)].position; }
  engine::Vector3 GetEntityPosition() const { return GetPosition(); }
  engine::Vector3 GetPrevPosition() const;
  engine::Vector3 GetPreviousEntityPosition() const { return GetPrevPosition(); }
  engine::Vector3 GetVelocity() const { return velocity * timeMultiplier; }
  engine::Vector3 GetEntityVelocity() const { return velocity * timeMultiplier; }
  engine::Vector3 GetGravity() const { return gravity * timeMultiplier; }
  engine::Vector3 GetConstantAcceleration() const { return constAccel * timeMultiplier; }
  engine::Vector3 GetPrevPositionTime() const;
  // t -1: the engine's smoothed frame time.
  engine::Vector3 GetNextPosition(float t) const;
  engine::Vector3 GetFuturePositionInTime(float t) const;
  engine::Vector3 GetFuturePositionInTimeUnClamped(float t) const;
  // Zero when t lies outside the recorded span.
  engine::Vector3 GetHistoryPositionInTime(float t) const;
  float GetTimeFor2dDisplacement(float d) const { return d / velocity.magnitude(); }
  const BallState& NewestState() const { return states[static_cast<size_t>(stateIndex)]; }
  const Player::PlayerShots::ShotData& PreparedShot() const { return shotData_; }

  float shotTime() const;
  float shotDuration() const { return endShotTime - startShotTime; }
  float normalizedShotTime() const;
  bool shouldUpdateCamera() const;

 private:
  static bool CheckLaunch(const Player::PlayerShots::ShotData& shotData, float timeMult);
  void IntegrateAngularVelocity(float dt);
  // The contact phase of a step; returns the part of the step consumed.
  float CollisionPhase(engine::Vector3 prev, engine::Vector3& curr, engine::Vector3 vp, float radius, float step,
                       float s);
  float ResolveNetCollision(engine::Vector3 prevPos, engine::Vector3 prevVel, const GoalNetPhysics::Hit& netHit,
                            float timestep);
  void EndOfFlight(float now);
  float SettleTime() const;
  float Now() const;

  GameplayManagerStateData* stateData_ = nullptr;
  engine::Ref<BallGraphics> ballGraphic_;
  engine::Ref<BallBonus> bonuses_;
  Player::PlayerShots::ShotData shotData_;
};

}  // namespace Rerora::Ball
