#pragma once
// A match ball's own flight: launch from a shot record, fixed steps in
// simulation time, a 64-state history ring that the ball is drawn from and
// can be rolled back along, and the recorded, current and predicted
// positions the keeper, cameras and shot computation ask for.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "match/net/GoalNetPhysics.h"
#include "match/striker/PlayerShots.h"
#include "match/targets/TargetHit.h"

namespace engine {
class Collider;
class PhysicMaterial;
}  // namespace engine

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Ball {

class BallGraphics;
class BallBonus;
class BallEffects;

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

  // The last contact; its lastShotData is the shot being flown. An engine
  // object so that the "OnHit" message can carry it to the ball's listeners.
  struct Hit : engine::Object {
    Hit() : engine::Object("Hit") {}
    ColliderType colliderType = ColliderType::Other;
    Targets::TargetPart targetPart = Targets::TargetPart::Inner;
    Targets::TargetType targetType = Targets::TargetType::Bullseye;
    // None for the net, the target sweep and the keeper.
    engine::Ref<engine::Collider> collider;
    engine::Vector3 point{};
    engine::Vector3 normal{};
    engine::Vector3 relativeVelocity{};
    bool thunderBonus = false;
    bool goldBonus = false;
    Player::PlayerShots::ShotData lastShotData;
  };

  // Which axes of a keeper's extra bounce force apply.
  struct BounceAxes {
    bool x = true, y = true, z = true;
  };

  static constexpr int32_t kStatesCount = 64;
  // Colliders the overlap fallback of a step looks at.
  static constexpr int32_t kNearHitsCount = 4;
  // A wall has at most this many members; further children are not looked at.
  static constexpr int32_t kMaxWallMembers = 5;
  // A step whose responses keep consuming no time could otherwise spin for ever.
  static constexpr int32_t kMaxStepsPerCall = 4096;

  // ---- scene data ----
  int32_t collisionsMask = 0, groundMask = 0, wallMask = 0, poleMask = 0, noFeedbackMask = 0;
  // The ball's own surface; none means the engine's default surface.
  std::shared_ptr<engine::PhysicMaterial> material;
  engine::Ref<GoalNetPhysics> goalNet;
  // The striker whose shots this ball flies.
  engine::Ref<Player::PlayerShots> shots;
  // Mini-game wind; only the shot computation reads it.
  engine::Vector3 windDirection{};
  float windAcceleration = 0;
  // Share of the flight's speed the engine's rigid body takes over.
  float bouncinessCoeff = 1;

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
  Targets::TargetHit lastTargetHitData;
  // Set by the last keeper impact.
  std::optional<BounceAxes> bounceFormGk;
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
  bool hasHitMinigameBox = false;

  // Raised by the turn machine when the ball is back on the spot and when
  // the player becomes the keeper.
  engine::Event<> onShotResetPosition, onPlayerSetupInGoal;
  void OnShotResetPosition() { onShotResetPosition.Invoke(); }
  void OnPlayerNowInGoal() { onPlayerSetupInGoal.Invoke(); }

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
  // The effects component on this ball; null on a ball without effects.
  BallEffects* GetBallEffects();
  // Hands the ball to the engine's rigid body (falling with gravity from its
  // flight's speed) or takes it back, still on its body.
  void SetEnginePhysics(bool active);
  void ForceEnginePhysics(bool active) { isUsingEnginePhysics = active; }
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

  // ---- contacts (each returns the part of the step's time it consumed) ----
  // One contact with a collider, solid or trigger; `time` is the step's history time.
  float OnHit(engine::Vector3 prevPos, engine::Collider* other, engine::Vector3 point, engine::Vector3 normal,
              float timestep, float time);
  // One contact with a trigger volume; `hit` tells whether a target was hit.
  float OnTrigger(engine::Vector3 prevPos, engine::Collider* other, engine::Vector3 point, engine::Vector3 normal,
                  float timestep, float time, bool& hit);
  float ResolveCollision(engine::Vector3 prevPos, engine::Vector3 point, engine::Vector3 normal, float friction,
                         float restitution, float timestep, engine::Vector3 extraForce, bool resetPos);
  float ResolveCollisionWithWall(engine::Vector3 prevPos, engine::Vector3 point, engine::Vector3 normal,
                                 float friction, float restitution, float timestep);
  float ResolveNetCollision(engine::Vector3 prevPos, engine::Vector3 prevVel, const GoalNetPhysics::Hit& netHit,
                            float timestep);
  // Turns a keeper's deflection to pass just outside the post, or over the bar.
  void ResolveGoalkeeperBounceDirection(engine::Vector3 currPos, engine::Vector3 extraForce,
                                        engine::Vector3& velocity) const;
  void ResolvePoleBounceDirection(engine::Vector3 currPos, engine::Vector3& velocity) const;
  void GoalCheck(engine::Vector3 prevPos, engine::Vector3 currPos);
  void OutCheck(engine::Vector3 prevPos, engine::Vector3 currPos);
  // The keeper's save: prevPos is the dive's contact point in the keeper plane.
  float OnGKImpact(engine::Vector3 prevPos, engine::Vector3 normal, float timestep, engine::Vector3 extraForce,
                   std::optional<BounceAxes> useBounceForce);
  // The "shot" game event of missions and achievements.
  void SendShotAchievementEvent();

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
                       float s, float tau);
  void WallPlaneCrossing(float s);
  void TargetSweep(engine::Vector3 prev, engine::Vector3 curr);
  void OnTargetHit(const Targets::TargetHit& hit);
  void FillBonuses();
  void SendOnHit();
  void SendShotOutcome(bool inBasket, const Targets::TargetHit* hitData);
  void EndOfFlight(float now);
  float SettleTime() const;
  float Now() const;

  GameplayManagerStateData* stateData_ = nullptr;
  engine::Ref<BallGraphics> ballGraphic_;
  engine::Ref<BallBonus> bonuses_;
  Player::PlayerShots::ShotData shotData_;
  // The overlap fallback's buffer, reused every step.
  std::array<engine::Collider*, kNearHitsCount> nearHits_{};
  // The close of the current flight has run.
  bool shotClosed_ = false;
};

}  // namespace Rerora::Ball
