/*
 * Simulates a ball's flight in small steps of its own, apart from the engine's rigid body. Shot
 * turns a ShotData into velocity, spin and a made-up gravity; Drive then feeds frame time to an
 * accumulator, Move spends it step by step and stores each result in the ring of states, and
 * UpdateGraphics draws the ball between two stored states. Within a step the transform is only a
 * working position, and a contact may shorten the step and rewrite velocity. Contacts are
 * described in the shared lastHit before "OnHit" is sent, and EndOfFlight closes the shot once the
 * settle time has passed.
 */
#include "match/ball/BallPhysics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "controller/GameManager.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallEffects.h"
#include "match/ball/BallGraphics.h"
#include "match/ball/BallSounds.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/events/save_evt.h"
#include "match/events/shot.h"
#include "match/wall/WallManager.h"
#include "protocol/req.pb.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallPhysics, engine::Component);

namespace Rerora::Ball {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using R = ::Rerora::Rerora;

namespace {

constexpr float kNetSweepRadius = 0.166f;
constexpr float kReplayRadius = 0.126f;
// This is 1.4 times kReplayRadius. Move uses it for a replay when the flight before it had hit the
// wall.
constexpr float kReplayWallRadius = 0.1764f;
// The ball's centre may sink this low before Move lifts it back to kBallRadius, so a small overlap
// with the ground is tolerated.
constexpr float kGroundFloor = 0.1134f;
// Share of the remaining gap to engine gravity closed per second of step: a step of 0.01 s closes
// 24 percent of it.
constexpr float kGravityBlendRate = 24.0f;
// Keeps coasting after the shot has been closed.
constexpr float kCoastTime = 2.0f;
// A target hit takes most of the ball's pace.
constexpr float kTargetHitDamping = 0.38f;
// A contact slower than this into the surface is left alone.
constexpr float kMinApproachSpeed = -0.01f;
constexpr float kWallFriction = 0.2f;
// ResolveCollisionWithWall also halves the result, so a ball going straight in at 10 leaves at 10
// * 0.4 * 0.5 = 2.
constexpr float kWallRestitution = 0.4f;
constexpr float kKeeperFriction = 0.5f;
constexpr float kKeeperRestitution = 0.5f;
// Below this the "OnHit" of a late, slow contact is not worth a sound.
constexpr float kLateHitMinSpeed = 1.25f;
constexpr float kLateHitShotTime = 1.05f;
// Posts nearer the middle than this are the crossbar's.
constexpr float kCrossbarHalfWidth = 3.294f;
constexpr float kPostX = 3.66f;

MatchServices& Svc() { return GameplayManager::Services(); }

bool LuckyShotRunning() { return Svc().LuckyShotChallengeOnGoing(); }

// A ball without a material of its own has the engine's default surface.
const engine::PhysicMaterial& DefaultSurface() {
  static const engine::PhysicMaterial surface("Default");
  return surface;
}

bool InMask(int32_t mask, int32_t layer) { return (mask & (1 << layer)) != 0; }

// Request kind 15's target type, one higher than the game's; types without
// a wire value stay unset.
std::optional<protocol::shot_outcome::target_type_enum> OutcomeTargetType(const Targets::TargetHit& hit) {
  using T = protocol::shot_outcome;
  const Targets::ITarget* target = hit.target.get();
  if (target == nullptr) return std::nullopt;
  switch (target->targetType) {
    case Targets::TargetType::Bullseye: {
      const auto* placeable = dynamic_cast<const Targets::IPlaceableTarget*>(target);
      // The cast yields null for a target that is not placeable, which then counts as a standing
      // bullseye. Motion is read when the outcome is built.
      const bool moving = target->targetTypeData.classType == Targets::TargetClass::Movable && placeable != nullptr &&
                          placeable->isMoving();
      return moving ? T::MovableBullseye : T::Bullseye;
    }
    case Targets::TargetType::HalfBullseyeTop: return T::HalfBullseyeTop;
    case Targets::TargetType::HalfBullseyeBottom: return T::HalfBullseyeBottom;
    case Targets::TargetType::TopLeftAngle: return T::TopLeftAngle;
    case Targets::TargetType::TopRightAngle: return T::TopRightAngle;
    default: return std::nullopt;
  }
}

// A hit without its target object counts as a plain bullseye.
Targets::TargetType TargetTypeOf(const Targets::TargetHit& hit) {
  return hit.target ? hit.target->targetType : Targets::TargetType::Bullseye;
}

// The C++ remainder keeps the sign of i, so -1 would stay -1. Adding the count once more turns it
// into the last index, which lets callers step backwards past entry 0.
int32_t Wrap(int32_t i) { return ((i % BallPhysics::kStatesCount) + BallPhysics::kStatesCount) % BallPhysics::kStatesCount; }

bool IsFinite(float v) { return std::isfinite(v); }

// Where a step crosses the goal line's plane from the field side; nothing
// for a step that stays on one side or comes back out.
std::optional<Vector3> GoalLineCrossing(const engine::Plane& plane, Vector3 prevPos, Vector3 currPos) {
  const float a0 = plane.GetDistanceToPoint(prevPos);
  const float a1 = plane.GetDistanceToPoint(currPos);
  // A step starting exactly on the plane counts as coming from the field. The test also guarantees
  // that the divisor below is negative, not zero: with a0 = 2 and a1 = -1 the divisor is -3 and k
  // = 2/3, two thirds along the step.
  if (!(a0 >= 0 && a1 < 0)) return std::nullopt;
  const float k = -a0 / Vector3::Dot(currPos - prevPos, plane.normal);
  return prevPos + (currPos - prevPos) * k;
}

}  // namespace

void BallPhysics::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("collisionsMask", collisionsMask);
  v.Field("groundMask", groundMask);
  v.Field("wallMask", wallMask);
  v.Field("poleMask", poleMask);
  v.Field("noFeedbackMask", noFeedbackMask);
  v.Field("goalNet", goalNet);
  v.Field("windAcceleration", windAcceleration);
  v.Field("bouncinessCoeff", bouncinessCoeff);
  v.Field("material", material);
}

// Hands the ball over to the rigid body or takes it back. While isUsingEnginePhysics is set, Drive
// returns early, so the two simulations do not move the ball together. The flag is set even
// without a body, and switching off a ball that was not handed over changes nothing.
void BallPhysics::SetEnginePhysics(bool active) {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (active) {
    if (body != nullptr) {
      body->SetIsKinematic(false);
      body->SetUseGravity(true);
      body->SetVelocity(GetVelocity() * bouncinessCoeff);
      body->SetDrag(3);
    }
    isUsingEnginePhysics = true;
    return;
  }
  if (!isUsingEnginePhysics) return;
  if (body != nullptr) {
    body->SetVelocity(engine::Vector3{});
    body->SetAngularVelocity(engine::Vector3{});
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
  }
  isUsingEnginePhysics = false;
}

void BallPhysics::Awake() {
  ballGraphic_ = GetComponent<BallGraphics>();
  if (ballGraphic_) ballGraphic_->DisableTrail();
  // The tag decides the side for good: scoring, the server's bot flag, the interpolation offset
  // and the hold after a save all branch on isPlayerBall.
  isPlayerBall = CompareTag("Ball");
  physicsEnabled = false;
  bonuses_ = GetComponent<BallBonus>();
}

void BallPhysics::OnEnable() { UndoShot(); }

void BallPhysics::OnStartGame(GameplayManagerStateData& data) {
  // Keeps the address, not a copy, so the data has to outlive its use here. Methods that may run
  // before this call test stateData_ for null and fall back to defaults.
  stateData_ = &data;
  useGoalCheckFix = GameplayManager::Services().ConfigurationBool("goalCheckFixEnabled");
  playerStats.OnStartGame();
  if (BallEffects* effects = GetBallEffects()) effects->OnStartGame();
}

BallEffects* BallPhysics::GetBallEffects() {
  // Looked up on first use and kept. While the ball has no BallEffects the reference stays empty
  // and each call searches again.
  if (!effects_) effects_ = GetComponent<BallEffects>();
  return effects_.get();
}

float BallPhysics::Now() const { return GameplayManager::Services().GameClockTime(); }

void BallPhysics::UndoShot() {
  if (ballGraphic_) ballGraphic_->DisableTrail();
  endShotTime = 0;
  startShotTime = 0;
  physicsEnabled = false;
  auto* manager = GameplayManager::Get();
  // Outside a started game the coasting time is dropped too, so Drive has nothing left to run.
  // During a game it is kept, and a ball that was still coasting may roll on.
  if (manager == nullptr || !manager->IsGameStarted()) disableTime = 0;
}

void BallPhysics::SetPosition(Vector3 p) {
  // Ends any coasting so the placed ball stays put. The stored states are not touched: during a
  // live flight the next Drive would draw the ball from them again and undo this position.
  disableTime = 0;
  transform()->SetPosition(p);
}

void BallPhysics::LerpToPosition(Vector3 target, float startTime, float endTime, float /*stayTime*/) {
  // Only records the request. Move applies it once canUseLerp is also set and the state time lies
  // between the two times; Shot clears both flags, so a request made before a launch is lost.
  lerpToPos = true;
  lerpToTarget = target;
  lerpStartTime = startTime;
  lerpEndTime = endTime;
}

// ---- launch ----

bool BallPhysics::CalculateBestThrowSpeed(Vector3 origin, Vector3 target, float T, float exitAngle,
                                          Vector3& outVelocity, Vector3& outGravity) {
  // Finds a launch velocity and a vertical gravity that cover the distance in exactly T seconds
  // and reach the target at the wanted vertical speed. Gravity is the free variable here, which is
  // why the flight cannot use the engine's value. The final formula divides by 2 * dy, hence the
  // refusal of level shots.
  const float dy = target.y - origin.y;
  if (T == 0 || dy == 0) {
    engine::Debug::LogError("BallPhysics: no launch for a flight of " + std::to_string(T) + " s rising " +
                            std::to_string(dy) + " m");
    return false;
  }
  const Vector3 h{(target.x - origin.x) / T, 0, (target.z - origin.z) / T};
  const float a = std::sin(exitAngle * 0.017453292f) * h.magnitude();
  const float k = 2 * dy / T;
  // a is the vertical speed at arrival and k is twice the mean climb rate. For dy = 2, T = 1,
  // horizontal speed 20 and an exit angle of -30 degrees: a = -10, k = 4, vy = max(-6, 14) = 14
  // and gravity = (100 - 196) / 4 = -24. The height after one second is 14 - 12 = 2, as asked.
  const float vy = exitAngle >= 0 ? Mathf::Min(k + a, k - a) : Mathf::Max(k + a, k - a);
  outGravity = Vector3::up() * ((a * a - vy * vy) / (2 * dy));
  outVelocity = Vector3{h.x, vy, h.z};
  return true;
}

bool BallPhysics::CheckLaunch(const Player::PlayerShots::ShotData& shotData, float timeMult) {
  // Written as a negated comparison so that a NaN is refused as well; infinity passes the
  // comparison and is caught by IsFinite.
  if (!(shotData.flyingTime > 0) || !IsFinite(shotData.flyingTime)) {
    engine::Debug::LogError("BallPhysics: no launch, the shot's flying time is " +
                            std::to_string(shotData.flyingTime));
    return false;
  }
  if (!(timeMult > 0) || !IsFinite(timeMult)) {
    engine::Debug::LogError("BallPhysics: no launch, the time multiplier is " + std::to_string(timeMult));
    return false;
  }
  // Mirrors the refusal in CalculateBestThrowSpeed, whose result PrepareShot does not look at.
  // Direct shots skip that solver and may be level.
  if (!shotData.directShot && shotData.target.y == shotData.start.y) {
    engine::Debug::LogError("BallPhysics: no launch, a lofted shot aimed at its own start height");
    return false;
  }
  return true;
}

bool BallPhysics::PrepareShot(const Player::PlayerShots::ShotData& shotData, float timeMult, float startShotT) {
  // Refusing before any field is written leaves a flight already under way untouched.
  if (!CheckLaunch(shotData, timeMult)) return false;
  startShotTime = startShotT;
  timeMultiplier = timeMult;
  stateIndex = 0;
  shotData_ = shotData;
  states[0].position = shotData.start;
  const Vector3 g = engine::Physics::gravity();
  if (shotData.directShot) {
    velocity = (shotData.finalTarget - shotData.start) / shotData.flyingTime;
    // Replaces the vertical part of the straight line set just above, so the aimed height does not
    // enter the launch. Gravity's y is negative, which makes the result upward, growing with
    // strength and flying time.
    velocity.y = -shotData.strength * R::directShotParabolaStrength * g.y * shotData.flyingTime /
                 (R::directShotSlowdown + 1);
    const float u = 0.08f + 0.11f * shotData.strength;
    angularVelocity = Vector3::Cross(velocity, Vector3::up() * (-0.126f * u)) * R::kInvSqrBallRadius;
    gravity = g * R::directShotGravityMultiplier;
    gravityState = GravityState::Fake;
  } else {
    Vector3 v, grav;
    CalculateBestThrowSpeed(shotData.start, shotData.target, shotData.flyingTime, shotData.exitAngle, v, grav);
    gravity = grav;
    // Strength 0.5 gives a factor of exactly 1 and flies the solved course. Weaker shots start
    // slower and stronger ones faster, by up to shotMaxStrengthError, so they miss the solved
    // target.
    velocity = v * Mathf::Lerp(1 - R::shotMaxStrengthError, 1 + R::shotMaxStrengthError, shotData.strength);
    const float L = shotData.lateralForce.magnitude();
    const float s = shotData.strength;
    float f = 0, gs = 0;
    // f sets the forward roll and falls with strength and lateral force; gs scales the sideways
    // part of the spin. A Near shot with s = 1 and L = 4 gets 0.165 - 0.091 - 0.02 = 0.054. A Far
    // shot with s = 1 reaches zero at L = 2.5, where the clamp keeps the roll from reversing. Any
    // other distance leaves both at zero and the ball without spin.
    switch (shotData.distance) {
      case Player::PlayerShots::Distance::Near:
        f = Mathf::Clamp01(0.165f - 0.091f * s - 0.005f * L);
        gs = 0.0015f;
        break;
      case Player::PlayerShots::Distance::Mid:
        if (stateData_ != nullptr && stateData_->gameType == GameType::PenaltyKicks) {
          f = Mathf::Clamp01(0.19f - 0.081f * s - 0.009f * L);
          gs = 0.002f;
        } else {
          f = Mathf::Clamp01(0.17f - 0.091f * s - 0.009f * L);
          gs = 0.0017f;
        }
        break;
      case Player::PlayerShots::Distance::Far:
        f = Mathf::Clamp01(0.1f - 0.075f * s - 0.01f * L);
        gs = 0.0017f;
        break;
      default:
        break;
    }
    // In Move the spin only turns the ball. The sideways curve of the path comes from constAccel
    // below.
    angularVelocity =
        Vector3::Cross(velocity, shotData.lateralForce * gs + Vector3::up() * (-0.126f * f)) * R::kInvSqrBallRadius;
    gravityState = GravityState::Fake;
    constAccel = shotData.lateralForce;
  }
  // Later code reads the shot from here: the bounce rules ask for directShot, the goalkeeper
  // steering for the aimed side, and the achievement event for nearly all its values.
  lastHit.lastShotData = shotData;
  return true;
}

bool BallPhysics::Shot(const Player::PlayerShots::ShotData& shotData, float timeMult, float timeOffset, bool isPlayer,
                       bool isReplay, bool prepared) {
  // A refused shot returns before any state or statistic changes.
  if (!CheckLaunch(shotData, timeMult)) return false;
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance())
    // The side is the ball's: every launch, the opponent's included, comes as the shooter's own.
    analytics->OnMatchShot(isPlayerBall, {shotData.strength, shotData.finalTarget.x, shotData.finalTarget.y});
  playerStats.AddShoot();
  // A caller passing prepared must have run PrepareShot with the same shot, because velocity, spin
  // and gravity are taken as they stand. The start time passed here is a placeholder that is
  // overwritten below.
  if (!prepared) PrepareShot(shotData, 1, std::numeric_limits<float>::max());

  shotByPlayer = isPlayer;
  canCollide = true;
  replayMode = isReplay;
  // Has to be read before wallCollided is cleared two lines on. It carries the last flight's wall
  // hit into a replay, where it picks the collision radius.
  wasWallCollided = wallCollided;
  hasFireRing = gkCollided = false;
  firstNetHit = true;
  isGoal = isOut = hasHitTarget = hasHitCrossbar = topPost = pole = canUseLerp = lerpToPos = wallCollided =
      willBeBlocked = disableCamera = false;
  willHitWall = shotData.willHitWall;
  justGkColided = 0;
  shotClosed_ = false;

  if (stateData_ != nullptr && stateData_->wallManager && stateData_->wallManager->wallTransform) {
    const engine::Transform* wall = stateData_->wallManager->wallTransform.get();
    const Vector3 n = wall->rotation() * Vector3::forward();
    // The plane lies 0.4 behind the wall's centre, against its forward direction.
    // WallPlaneCrossing uses it for shots predicted to hit.
    wallPlane = engine::Plane(n, wall->position() - n * 0.4f);
  }
  startLerpPos = Vector3::zero();

  if (ballGraphic_) ballGraphic_->OnBallShot();
  // The delay is the offset negated: a shot that begins in 0.2 s has an offset of -0.2 and its
  // effects wait 0.2 s.
  if (BallEffects* effects = GetBallEffects()) effects->StartRoutine(effects->OnShot(this, -timeOffset));
  if (auto* sounds = GetComponent<BallSounds>()) sounds->StartRoutine(sounds->OnShot(-timeOffset));
  physicsEnabled = true;
  startShotTime = Now();
  auto* manager = GameplayManager::Get();
  startShotMatchTime = manager != nullptr ? manager->GetMatchTime() : 0;
  shotOutcomeSent = hasPassGoal = false;
  timeMultiplier = invTimeMultiplier = 1;
  // A miss of this flight must not report the last flight's target.
  lastTargetHitData.id = -1;
  // On the game clock the flight shrinks with the multiplier: 1.2 s flown at 1.5 ends after 0.8 s.
  // goalETA below stays at 1.2 because Move counts it down in simulated seconds.
  endShotTime = startShotTime + shotData.flyingTime / timeMult;

  goalETA = flyingTime = shotData.flyingTime;
  ballInterpolationOffset = shotData.ballInterpolationOffset;
  accumulator = 0;
  lastTimeOffset = timeOffset;

  const Quaternion rotation = transform()->rotation();
  // The whole ring is filled, not just the first entry, so that interpolation, rollback and the
  // history query cannot pick up a position of the last flight.
  for (BallState& state : states) state = BallState{shotData.start, velocity, rotation, angularVelocity, startShotTime};
  stateIndex = 0;

  if (timeOffset != 0) {
    // Positive: the shot began earlier and is caught up at once; negative: it
    // begins later and the per-frame drive waits for it.
    startShotTime -= timeOffset;
    startShotMatchTime -= timeOffset;
    endShotTime -= timeOffset;
    // The stored times must shift together with the start. With an offset of 0.3 at clock 10 they
    // become 9.7, and the catch-up brings the newest one back to about 10. With -0.3 they become
    // 10.3, and Drive returns early until then.
    for (BallState& state : states) state.time = startShotTime;
    if (timeOffset > 0) {
      float catchUp = timeOffset;
      Move(catchUp);
    }
  }
  // Set after the catch-up, which ran at a multiplier of 1 so that the offset counts equally as
  // clock time and simulated time.
  timeMultiplier = timeMult;
  invTimeMultiplier = 1 / timeMult;
  // The challenges follow the local player's own kicks.
  if (isPlayerBall && !isReplay) {
    MatchServices& svc = Svc();
    if (svc.LuckyShotChallengeOnGoing()) svc.LuckyShotOnShotStart(shotData.start);
    svc.CrossbarOnShotStart();
    svc.BoxTakedownOnShotStart();
  }
  return true;
}

// ---- per frame ----

void BallPhysics::Update() { Drive(Now(), GameplayManager::Services().GameClockDeltaTime()); }

void BallPhysics::Drive(float now, float dt) {
  if (!stopEffectEnable) disableTime -= dt;
  // Besides the paused and handed-over cases, this stops a ball that is neither in flight nor
  // coasting, and one whose start time has not come yet.
  if (engine::Time::timeScale() < Mathf::Epsilon || isUsingEnginePhysics || (!physicsEnabled && disableTime <= 0) ||
      now < startShotTime)
    return;
  // While the stop effect runs no time is added to the accumulator, and the end of the flight
  // moves back by the same amount, so a frozen ball does not time out.
  if (stopEffectEnable) {
    endShotTime += dt;
  } else {
    accumulator += dt * timeMultiplier;
  }
  // Move runs until the accumulator is zero or less and leaves the overshoot in it. With steps of
  // 0.02 and a frame of 0.03 it runs two steps and leaves -0.01, which the next frame pays back.
  // The simulation thus stays slightly ahead of the clock, giving UpdateGraphics a later state to
  // blend towards.
  Move(accumulator);
  // Comes after Move so that a goal or target hit in this frame's steps is known before the shot
  // is closed as a miss.
  if (now > endShotTime) EndOfFlight(now);
  UpdateGraphics(now);
  // The opponent's saved ball fades its trail out in a duel.
  if (!isPlayerBall && gkCollided && stateData_ != nullptr && stateData_->gameType == GameType::PenaltyKicks &&
      ballGraphic_)
    ballGraphic_->LerpColor();
}

float BallPhysics::SettleTime() const {
  if (stateData_ == nullptr) return 0.765f;
  const GameplayManagerStateData& d = *stateData_;
  // Time after the planned end in which contacts still count before the shot closes. Later
  // conditions override earlier ones. In the Targets game a shot that has hit waits 0.765 s, one
  // that has not waits 0.73 s.
  float settle = 0.765f;
  if (d.gameType == GameType::PenaltyKicks) settle = 1.0f;
  if (d.gameType == GameType::MiniGame && d.miniGameType == MiniGameType::Goalkeeper) settle = 1.0f;
  if (d.gameType == GameType::Targets && !hasHitTarget) settle = 0.73f;
  if (d.gameType == GameType::MiniGame && d.miniGameType == MiniGameType::TargetShoting) settle = 0.73f;
  if (d.gameType == GameType::MiniGame && d.miniGameType == MiniGameType::LuckyShot &&
      Svc().LuckyShotAlreadyCollided())
    settle = 0.8f;
  return settle;
}

void BallPhysics::EndOfFlight(float now) {
  MatchServices& svc = Svc();
  // Called on each driven frame past the planned end, including those before the settle time is
  // over and those after the shot has been closed. The code below the shotClosed_ test runs once.
  svc.CrossbarFlyingTimeEnded();
  if (!(now > endShotTime + SettleTime())) return;
  // Coasting goes on while the drive keeps reaching this point.
  disableTime = kCoastTime;
  // The close of a shot counts misses, takes lives and reports: once per
  // flight, however long the ball coasts afterwards.
  if (shotClosed_) return;
  // Shot clears this flag again. UndoShot does not.
  shotClosed_ = true;

  const bool hasMatch = stateData_ != nullptr;
  const GameType gameType = hasMatch ? stateData_->gameType : GameType::Targets;
  const bool practice = hasMatch && stateData_->isPractice;
  const bool miniGame = hasMatch && gameType == GameType::MiniGame;

  svc.CrossbarShotEnd();
  if (!isGoal) playerStats.AddGoalMiss();
  if (!hasHitTarget) {
    svc.OnMatchTargetMiss(isPlayerBall);
    playerStats.AddTargetMiss();
    if (bonuses_) bonuses_->SetThunderBonus(false, bonuses_->thunderBonus);
    if (miniGame) {
      const MiniGameData& mini = stateData_->miniGameData;
      if (mini.minigameType == MiniGameType::TargetShoting && mini.useLifesLimit) {
        svc.UpdateLifes(-1);
        // Negative notice at normal speed.
        svc.ShowGeneralNotice(isGoal ? "ingame_miss" : "ingame_out", 2, 1.0f);
      }
      if (stateData_->miniGameType == MiniGameType::BoxTakedown && !hasHitMinigameBox) svc.BoxTakedownShotMiss();
      if (LuckyShotRunning()) svc.LuckyShotEnded();
    }
  }
  // Stands outside the target block because this mode judges the shot by the crossbar alone: a
  // life is lost even if a target was hit.
  if (!hasHitCrossbar && miniGame && stateData_->miniGameData.minigameType == MiniGameType::Crossbar &&
      stateData_->miniGameData.useLifesLimit)
    svc.UpdateLifes(-1);

  if (ballGraphic_) ballGraphic_->DisableTrail();

  const bool canReport = svc.ServerConnectionExists() && !practice;
  // A target hit has already sent its outcome during the flight and set shotOutcomeSent, so this
  // only reports flights that ended without one.
  if ((gameType == GameType::Targets || gameType == GameType::PenaltyKicks) && !shotOutcomeSent && canReport) {
    // A duel's goal is the ball in the net; the race scores on its targets, which report their own hits.
    SendShotOutcome(gameType == GameType::PenaltyKicks && isGoal, nullptr);
    shotOutcomeSent = true;
  }
  // physicsEnabled is still true for a flight that ran its course. UndoShot clears it, so an
  // undone shot that reaches this point neither ends the turn nor triggers the events below.
  if (canReport && gameType == GameType::PenaltyKicks && physicsEnabled) {
    protocol::req request;
    request.set_type(protocol::req::TurnEnd);
    // A goal ends the turn as Score, anything else as Out (NoScore on the wire).
    request.mutable_turn_end_data()->set_type(isGoal ? protocol::turn_end::Score : protocol::turn_end::NoScore);
    svc.SendRequest(request, !isPlayerBall);
  }
  if (physicsEnabled) {
    if (isPlayerBall) {
      if (!miniGame && !practice) SendShotAchievementEvent();
    } else if (gameType == GameType::PenaltyKicks && !practice) {
      // The local player kept goal against this ball.
      RYGameEvents::TriggerSave(gkCollided);
    }
  }
  // Cleared last, because the reports above test it. Drive keeps running afterwards on disableTime
  // alone, which lets the ball roll out.
  physicsEnabled = false;
}

void BallPhysics::SendShotOutcome(bool inBasket, const Targets::TargetHit* hitData) {
  protocol::req request;
  request.set_type(protocol::req::ShotOutcome);
  protocol::shot_outcome& outcome = *request.mutable_shot_outcome_data();
  outcome.set_type(protocol::shot_outcome::GameScored);
  // The two id fields carry flags rather than ids: "1" or "0" says whether the shot scored, and
  // next_player_id says as text whether this is the opponent's ball.
  outcome.set_scoring_player_id(inBasket ? "1" : "0");
  const bool isBot = !isPlayerBall;
  outcome.set_next_player_id(isBot ? "True" : "False");
  outcome.set_shot_id(0);
  outcome.set_shot_type(0);
  // The bonus values come from the match state's BallBonus, not from this ball's own component,
  // for either side's ball.
  const BallBonus* playerBonus = stateData_ != nullptr ? stateData_->ballBonus.get() : nullptr;
  outcome.set_fireball_percentage(playerBonus != nullptr ? static_cast<double>(playerBonus->thunderNextProgress) : 0.0);
  outcome.set_lucky_ball_active(playerBonus != nullptr && playerBonus->goldBonus);
  if (hitData != nullptr) {
    outcome.set_target_id(hitData->id);
    outcome.set_target_part(hitData->part == Targets::TargetPart::Outer ? protocol::shot_outcome::Outer
                                                                         : protocol::shot_outcome::Inner);
    if (auto type = OutcomeTargetType(*hitData)) outcome.set_target_type(*type);
  }
  Svc().SendRequest(request, isBot);
}

void BallPhysics::SendShotAchievementEvent() {
  using RYGameEvents::GameEventTriggerData;
  const Player::PlayerShots::ShotData& shot = lastHit.lastShotData;
  const BallBonus* playerBonus = stateData_ != nullptr ? stateData_->ballBonus.get() : nullptr;
  const GameManager* game = GameManager::Instance();
  MatchServices& svc = Svc();
  GameEventTriggerData data;
  data.AddData("tierMode",
               static_cast<int32_t>(game != nullptr ? game->CurrentGameplay() : GameManager::GameplayTypes::None));
  data.AddData("thunder", playerBonus != nullptr && playerBonus->thunderBonus);
  data.AddData("lucky", playerBonus != nullptr && playerBonus->goldBonus);
  data.AddData("speed", shot.speed);
  data.AddData("strength", shot.strength);
  data.AddData("lateral", shot.lateralForce.magnitude());
  data.AddData("directShot", shot.directShot);
  data.AddData("distance", static_cast<int32_t>(shot.distance));
  data.AddData("positionIndex", shot.positionIndex);
  data.AddData("topPost", topPost);
  data.AddData("pole", pole);
  data.AddData("isSpecial", shot.isSpecial);
  data.AddData("wallHit", wallCollided);
  data.AddData("keept", gkCollided);
  data.AddData("out", isOut);
  data.AddData("ballId", svc.CurrentBallId());
  data.AddData("ballCategory", svc.CurrentBallCategory());
  // The event's result has two meanings. In a duel or the Goalkeeper mini-game it is 1 for a goal
  // and 0 otherwise, and the target values are -1. In other modes it is the part of the target
  // that was hit, or -1 when lastTargetHitData still has the id -1 that Shot gave it.
  const bool scored = stateData_ != nullptr &&
                      (stateData_->gameType == GameType::PenaltyKicks ||
                       (stateData_->gameType == GameType::MiniGame &&
                        stateData_->miniGameType == MiniGameType::Goalkeeper));
  if (scored) {
    data.AddData("result", int32_t{isGoal ? 1 : 0});
    data.AddData("targetType", int32_t{-1});
    data.AddData("targetMoving", int32_t{-1});
  } else {
    const bool targetHit = lastTargetHitData.id != -1;
    const Targets::ITarget* target = lastTargetHitData.target.get();
    data.AddData("result", targetHit ? static_cast<int32_t>(lastTargetHitData.part) : int32_t{-1});
    data.AddData("targetType",
                 targetHit && target != nullptr ? static_cast<int32_t>(target->targetType) : int32_t{-1});
    const bool placeable = target != nullptr && target->targetTypeData.classType != Targets::TargetClass::Static;
    data.AddData("targetMoving", targetHit && placeable && lastTargetHitData.movingTarget);
  }
  RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::shot>(data);
}

void BallPhysics::Move(float& acc) {
  if (acc <= 0) return;
  engine::Transform* t = transform();
  const BallState& newest = states[static_cast<size_t>(stateIndex)];
  // The transform holds the drawn, interpolated position from the last frame. The simulation must
  // resume from the newest stored state, or the blend and the opponent's offset would leak into
  // the flight.
  t->SetPositionAndRotation(newest.position, newest.rotation);
  float tau = newest.time;
  const Vector3 p0 = newest.position;
  float radius = R::kBallRadius;
  if (replayMode) radius = wasWallCollided ? kReplayWallRadius : kReplayRadius;
  const Vector3 engineGravity = engine::Physics::gravity();
  const bool penaltyScale =
      stateData_ != nullptr && stateData_->gameType == GameType::PenaltyKicks && !isPlayerBall;

  int32_t steps = 0;
  while (acc > 0) {
    // A contact may use none of its step, so the accumulator might not shrink at all. The cap ends
    // such a loop and gives up the remaining time rather than hang the frame.
    if (++steps > kMaxStepsPerCall) {
      engine::Debug::LogWarning("BallPhysics: the flight stopped advancing; dropping " + std::to_string(acc) +
                                " s of simulation");
      acc = 0;
      break;
    }
    // Steps shrink with the time scale, so slow motion is simulated more finely.
    const float step = engine::Time::timeScale() * R::kTimestep;
    float s = step;
    const Vector3 prev = t->position();
    const Vector3 vp = velocity;

    // The lucky shot bends the flight between its two courses until the ball
    // meets an obstacle; it returns no position once the ball is on its own.
    MatchServices& svc = Svc();
    const bool lucky = isPlayerBall && LuckyShotRunning();
    std::optional<Vector3> bent;
    if (lucky)
      bent = svc.LuckyShotBentPosition(stopEffectEnable, gravity, step, constAccel, velocity, flyingTime, shotTime(),
                                       shotDuration(), shotData_);
    if (bent) {
      t->SetPosition(*bent);
    } else {
      // Explicit Euler: the position moves with the velocity from before the update.
      t->SetPosition(prev + velocity * step);
      velocity += (gravity + constAccel) * step;
    }

    Vector3 curr = t->position();
    // Returns how much of the step was used up to the contact, and only that much leaves the
    // accumulator; the rest is flown by the next pass with the new velocity. vp is the velocity
    // from before the update, which the net test needs. curr can be corrected by a solid contact,
    // and the goal check below then uses the corrected position.
    s = CollisionPhase(prev, curr, vp, radius, step, s, tau);
    WallPlaneCrossing(s);
    IntegrateAngularVelocity(s);
    // Once isGoal is set these checks stop, so a ball that comes out and crosses the line again
    // neither counts twice nor sends a second event.
    if (!isGoal && !willBeBlocked) {
      GoalCheck(prev, curr);
      OutCheck(prev, curr);
      if (isGoal) Svc().SendGoalsChangedEvent(isPlayerBall);
    }
    if (!hasHitTarget) TargetSweep(prev, curr);
    if (lucky) svc.LuckyShotOnBallMoved(*this, step);
    acc -= s;

    if (penaltyScale) {
      const float nst = normalizedShotTime();
      if (nst < 1) {
        // The opponent's ball in a duel is drawn larger: scale 1.2 at the start of the shot, 1.15
        // halfway and close to 1.1 on arrival.
        const float scale = 1.1f + (1 - nst) * 0.1f;
        t->SetLocalScale(Vector3{scale, scale, scale});
      }
    }

    const float e0 = goalETA;
    const float e1 = goalETA - s;
    goalETA = e1;
    // The solved gravity holds until the step in which goalETA falls below zero. After that the
    // gap to engine gravity closes gradually: at s = 0.02 each step removes 48 percent, so a gap
    // of 10 becomes 5.2 and then 2.7, until it is under 0.01 and snaps. A bounce skips all this by
    // setting Normal directly.
    switch (gravityState) {
      case GravityState::Fake:
        if (e0 >= 0 && e1 < 0) gravityState = GravityState::LerpToNormal;
        break;
      case GravityState::LerpToNormal:
        gravity += (engineGravity - gravity) * Mathf::Clamp01(s * kGravityBlendRate);
        if (Vector3::Distance(gravity, engineGravity) < 0.01f) {
          gravity = engineGravity;
          gravityState = GravityState::Normal;
        }
        break;
      case GravityState::Normal:
        break;
    }

    // State times are on the game clock while s is simulated time. At a multiplier of 1.5 a step
    // of 0.03 advances the clock time by 0.02.
    tau += s * invTimeMultiplier;

    if (canUseLerp && lerpToPos && lerpStartTime < tau && tau <= lerpEndTime) {
      // Shot sets startLerpPos to zero, which here means not taken yet. The blend starts from
      // wherever the ball is at the first step inside the window; velocity goes on being simulated
      // underneath.
      if (startLerpPos.ExactlyEquals(Vector3::zero())) startLerpPos = t->position();
      t->SetPosition(Vector3::Lerp(startLerpPos, lerpToTarget,
                                   Mathf::Clamp01(Mathf::InverseLerp(lerpStartTime, lerpEndTime, tau))));
    }

    Vector3 pos = t->position();
    // A fallback for steps in which no ground contact was resolved. It corrects the height only
    // and leaves the velocity alone.
    if (pos.y < kGroundFloor) {
      pos.y = R::kBallRadius;
      t->SetPosition(pos);
    }

    // Throws away the step just simulated and puts back the newest stored state, which
    // ResolveCollision has rewritten with the contact position and the bounce velocity. Time still
    // advances, so the ball hangs at the keeper for one step and then leaves with its bounce.
    if (justGkColided > 0) {
      --justGkColided;
      const BallState& kept = states[static_cast<size_t>(stateIndex)];
      t->SetPositionAndRotation(kept.position, kept.rotation);
      angularVelocity = kept.angularVelocity;
      velocity = kept.velocity;
    }

    // The index moves last, because the code above reads states[stateIndex] as the state before
    // this step. The oldest entry is overwritten.
    stateIndex = (stateIndex + 1) % kStatesCount;
    states[static_cast<size_t>(stateIndex)] = BallState{t->position(), velocity, t->rotation(), angularVelocity, tau};
  }
  // Puts the position back to where this call began, but not the rotation. Drive then places the
  // ball for drawing; after the catch-up in Shot it stays at the start until the next drawn frame.
  t->SetPosition(p0);
}

float BallPhysics::CollisionPhase(Vector3 prev, Vector3& curr, Vector3 vp, float radius, float step, float s,
                                  float tau) {
  const Vector3 move = curr - prev;
  const float distance = move.magnitude();
  // A ball that did not move has no direction to sweep along, and the division below would fail.
  if (distance <= Mathf::Epsilon) return s;
  const Vector3 dir = move / distance;

  std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(prev, radius, dir, distance, collisionsMask,
                                                                        engine::QueryTriggerInteraction::Collide);
  bool usable = false;
  for (const engine::RaycastHit& hit : hits) {
    // A point at exactly zero marks a hit without a real contact position. One usable hit is
    // enough to keep the whole list.
    if (!hit.point.ExactlyEquals(Vector3::zero()) && hit.distance <= distance) {
      usable = true;
      break;
    }
  }
  if (!usable) {
    // The sweep started inside something (or found nothing): look for a
    // solid collider the ball now overlaps and is moving into.
    hits.clear();
    const int32_t found = engine::Physics::OverlapSphereNonAlloc(curr, radius, nearHits_, collisionsMask,
                                                                 engine::QueryTriggerInteraction::Collide);
    for (int32_t i = 0; i < found; ++i) {
      engine::Collider* near = nearHits_[static_cast<size_t>(i)];
      if (near == nullptr || near->isTrigger()) continue;
      const Vector3 c = near->ClosestPointOnBounds(curr);
      engine::RaycastHit hit;
      // The ray starts 0.01 before the nearest point of the bounds and is one radius long.
      // Requiring the normal to oppose the velocity keeps a ball that is already leaving from
      // being caught again. The first collider that qualifies is taken.
      if (near->Raycast(engine::Ray(c - dir * 0.01f, dir), hit, radius) && Vector3::Dot(hit.normal, velocity) <= 0) {
        hits.push_back(hit);
        break;
      }
    }
    // Drops the pointers so the buffer does not refer to colliders that may be destroyed before
    // the next query.
    nearHits_.fill(nullptr);
  }

  bool netTouched = false;
  // The net comes before the other colliders, using the velocity from before this step's update. A
  // solid contact in the same step is resolved afterwards, on top of it, and overwrites lastHit
  // and the step time.
  if (canCollide && goalNet) {
    GoalNetPhysics::Hit netHit;
    if (goalNet->SphereCast(prev, kNetSweepRadius, vp, step, netHit, false)) {
      lastNetHit = netHit;
      // The side is recorded at the first touch only. If that was the negative side, the branch
      // below pushes the ball out of the last touched triangle in each later step without a new
      // net contact, so it does not slip through the mesh.
      if (firstNetHit) wasFirstNetHitPosSide = goalNet->IsOnPositiveSide(netHit.triangleIndex, prev);
      lastHit.colliderType = ColliderType::Net;
      lastHit.collider = nullptr;
      lastHit.point = netHit.point;
      lastHit.normal = netHit.normal;
      lastHit.relativeVelocity = netHit.relativeVelocity;
      FillBonuses();
      s = ResolveNetCollision(prev, vp, netHit, step);
      SendOnHit();
      if (LuckyShotRunning()) Svc().LuckyShotClearShotOnGoing();
      netTouched = true;
    } else if (!firstNetHit && !wasFirstNetHitPosSide) {
      Vector3 fixed = goalNet->FixPenetrationError(lastNetHit.triangleIndex, transform()->position(), false);
      fixed.y = Mathf::Max(fixed.y, R::kBallRadius);
      transform()->SetPosition(fixed);
    }
  }

  if (canCollide) {
    const engine::RaycastHit* kept = nullptr;
    float keptSq = 0;
    // Each trigger in reach is handled, as the ball passes through them. Of the solids only the
    // one whose contact point is nearest to the ball gets a response, so there is one solid bounce
    // per step from this list.
    for (const engine::RaycastHit& hit : hits) {
      if (hit.distance > distance || hit.collider == nullptr) continue;
      if (hit.collider->isTrigger()) {
        s = OnHit(prev, hit.collider, hit.point, hit.normal, s, tau);
        continue;
      }
      const float sq = (hit.point - transform()->position()).sqrMagnitude();
      if (kept == nullptr || sq < keptSq) {
        kept = &hit;
        keptSq = sq;
      }
    }
    if (kept != nullptr) {
      s = OnHit(prev, kept->collider, kept->point, kept->normal, s, tau);
      if (useGoalCheckFix) curr = transform()->position();
    }
  }
  // Cleared only at the end, since ResolveNetCollision brakes harder on the first touch and
  // OnTrigger rejects targets afterwards. A target trigger reached in the same step as the net
  // therefore still counts, while TargetSweep, which runs later in the step, already sees the net
  // as touched.
  if (netTouched) firstNetHit = false;
  return s;
}

void BallPhysics::WallPlaneCrossing(float s) {
  // willHitWall is 1 for a predicted hit and -1 for a predicted miss. Only predicted hits are
  // handled here; the rest depends on the wall's colliders in OnHit.
  if (willHitWall != 1 || wallCollided || stateData_ == nullptr) return;
  WallManager* walls = stateData_->wallManager.get();
  if (walls == nullptr || !walls->showWall) return;
  // Tests the last stored state, not the current position, so the bounce comes in the step after
  // the one that carried the ball behind the plane.
  if (wallPlane.GetSide(states[static_cast<size_t>(stateIndex)].position)) return;
  wallCollided = true;
  if (LuckyShotRunning()) Svc().LuckyShotClearShotOnGoing();
  if (engine::Transform* wall = walls->wallTransform.get()) {
    const Vector3 here = transform()->position();
    engine::Transform* nearest = nullptr;
    float best = 0;
    // Just the nearest of the first kMaxWallMembers children is told of the hit, measured by
    // squared distance from the ball.
    const int32_t members = std::min(wall->childCount(), kMaxWallMembers);
    for (int32_t i = 0; i < members; ++i) {
      engine::Transform* member = wall->GetChild(i);
      const float sq = (member->position() - here).sqrMagnitude();
      if (nearest == nullptr || sq < best) {
        nearest = member;
        best = sq;
      }
    }
    if (nearest != nullptr)
      nearest->gameObject()->SendMessage("OnBallHit", static_cast<engine::Object*>(this),
                                         engine::SendMessageOptions::DontRequireReceiver);
  }
  // A predicted wall hit bounces at the plane whatever the colliders say.
  ResolveCollisionWithWall(transform()->position(), GetPrevPosition(), wallPlane.normal, kWallFriction,
                           kWallRestitution, s);
}

// Checks targets along the step's path, whereas OnTrigger catches those with trigger colliders.
// hasHitTarget is set by both and tested by both, so a flight scores on one target at most.
void BallPhysics::TargetSweep(Vector3 prev, Vector3 curr) {
  const int32_t playerId = shots ? shots->playerId : 0;
  const bool aiEnabled = stateData_ != nullptr && stateData_->aiEnabled;
  const bool practice = stateData_ != nullptr && stateData_->isPractice;
  MatchServices& svc = Svc();
  // Targets count only until the net has been touched.
  if (firstNetHit) {
    Targets::TargetHit hit;
    if (svc.TargetsSphereCast(playerId, prev, curr, velocity, hit)) {
      lastTargetHitData = hit;
      velocity *= kTargetHitDamping;
      angularVelocity *= kTargetHitDamping;
      hasHitTarget = true;
      // An opponent's ball adds to the score here only when the AI plays it.
      if (isPlayerBall || aiEnabled) {
        playerStats.AddScore(TargetTypeOf(hit), hit.part);
        if (isPlayerBall) {
          svc.SendPlayerScoreChangedEvent(lastTargetHitData);
        } else {
          svc.SendOpponentScoreChangedEvent(lastTargetHitData.target.get(), lastTargetHitData.part);
        }
      }
      playerStats.AddTargetHit();
      lastHit.colliderType = ColliderType::Target;
      lastHit.targetPart = hit.part;
      lastHit.targetType = TargetTypeOf(hit);
      lastHit.collider = nullptr;
      lastHit.point = prev;
      lastHit.normal = goalPlane.normal;
      // Taken after the damping, unlike in OnTrigger, so listeners get the slowed speed: 7.6 for a
      // ball that came at 20. The point is the start of the step, not the spot on the target.
      lastHit.relativeVelocity = velocity;
      FillBonuses();
      SendOnHit();
      if (svc.ServerConnectionExists() && !practice) {
        SendShotOutcome(true, &lastTargetHitData);
        shotOutcomeSent = true;
      }
      return;
    }
  }
  if (!hasPassGoal && goalETA < 0 && !isPlayerBall && !aiEnabled && !practice) {
    // The opponent's ball passed the goal without a target: tell the targets.
    hasPassGoal = true;
    svc.SetTargetsLastHit(-1, lastTargetHitData);
  }
}

float BallPhysics::OnHit(Vector3 prevPos, engine::Collider* other, Vector3 point, Vector3 normal, float timestep,
                         float time) {
  float s = timestep;
  if (other != nullptr && other->isTrigger()) {
    bool targetHit = false;
    // A trigger uses no part of the step and normally ends here. An animated target goes on as a
    // solid, and lastHit, just filled as Target, is then rewritten with the type its layer gives.
    s = OnTrigger(prevPos, other, point, normal, s, time, targetHit);
    // An animated target also stops the ball like a solid.
    if (!(targetHit && other->gameObject()->CompareTag("AnimatedTarget"))) return s;
  }

  ColliderType type = ColliderType::Other;
  if (other != nullptr) {
    const int32_t layer = other->gameObject()->layer();
    // The order matters for a layer listed in several masks: ground wins over no-feedback, then
    // wall, then pole.
    if (InMask(groundMask, layer)) {
      type = ColliderType::Ground;
    } else if (InMask(noFeedbackMask, layer)) {
      type = ColliderType::NoFeedback;
    } else if (InMask(wallMask, layer)) {
      type = ColliderType::Wall;
    } else if (InMask(poleMask, layer)) {
      type = ColliderType::Pole;
    }
  }
  MatchServices& svc = Svc();
  if (LuckyShotRunning()) {
    if (type == ColliderType::Pole) svc.LuckyShotSetHitPole();
    if (type == ColliderType::Wall) svc.LuckyShotClearShotOnGoing();
    if (type == ColliderType::Ground) svc.LuckyShotSetHitGround();
  }

  // Has to be filled before the bounce is resolved, since ResolveCollision reads the collider and
  // its type from here. The velocity stored is the incoming one.
  lastHit.colliderType = type;
  lastHit.collider = other;
  lastHit.point = point;
  lastHit.normal = normal;
  lastHit.relativeVelocity = velocity;
  FillBonuses();

  const engine::PhysicMaterial& own = material ? *material : DefaultSurface();
  float f = own.dynamicFriction;
  float e = own.bounciness;
  // The other surface's combine modes decide how the two values mix. A collider without a material
  // leaves the ball's own values as they are.
  if (other != nullptr && other->sharedMaterial()) {
    const engine::PhysicMaterial& theirs = *other->sharedMaterial();
    e = engine::PhysicMaterial::Combine(e, theirs.bounciness, theirs.bounceCombine);
    f = engine::PhysicMaterial::Combine(f, theirs.dynamicFriction, theirs.frictionCombine);
  }

  if (type == ColliderType::Wall) {
    // A shot predicted to miss the wall goes through it until its flight
    // has run out or the keeper has touched it.
    if (willHitWall != -1 || gkCollided || normalizedShotTime() > 1) {
      wallCollided = true;
      // Walls use fixed friction and restitution; the values combined above do not apply to them.
      s = ResolveCollisionWithWall(prevPos, point, normal, kWallFriction, kWallRestitution, s);
      svc.OnMatchWallHit(isPlayerBall);
      other->gameObject()->SendMessage("OnBallHit", static_cast<engine::Object*>(this),
                                       engine::SendMessageOptions::DontRequireReceiver);
    }
  } else {
    // No rolling friction while the shot still follows its plan.
    if (type == ColliderType::Ground && time <= endShotTime) f = 0;
    // A ball the keeper will block passes everything but the ground until he touches it.
    if (type == ColliderType::Ground || !willBeBlocked || gkCollided)
      s = ResolveCollision(prevPos, point, normal, Mathf::Clamp01(f), Mathf::Clamp01(e), s, Vector3::zero(), true);
  }

  const float nst = normalizedShotTime();
  if (nst < kLateHitShotTime || (velocity * timeMultiplier).magnitude() > kLateHitMinSpeed) SendOnHit();
  // Runs after the bounce, so the crossbar test is given the corrected position and the outgoing
  // velocity.
  if (svc.CrossbarEvaluateHit(transform()->position(), point, normal, velocity, other)) hasHitCrossbar = true;
  return s;
}

float BallPhysics::OnTrigger(Vector3 /*prevPos*/, engine::Collider* other, Vector3 point, Vector3 normal,
                             float timestep, float /*time*/, bool& hit) {
  hit = false;
  engine::Transform* parent = other->transform()->parent();
  // Comes before the target test below, so the ring still gives its bonus when the ball is out or
  // has already hit a target. The tag is looked for on the parent, whose particle systems are all
  // played.
  if (parent != nullptr && parent->gameObject()->CompareTag("FireRing")) {
    if (stateData_ != nullptr && stateData_->ballBonus) stateData_->ballBonus->SetThunderBonus(true, true);
    hasFireRing = true;
    if (auto* sounds = GetComponent<BallSounds>()) sounds->PlayFireRing();
    for (engine::ParticleSystem* particles : parent->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
      particles->Play();
  }
  // One target per flight, and none once the ball is out or in the net.
  if (isOut || !firstNetHit || hasHitTarget) return timestep;

  MatchServices& svc = Svc();
  const int32_t playerId = shots ? shots->playerId : 0;
  engine::GameObject* object = other->gameObject();
  Targets::TargetHit found;
  bool touched = false;
  if (object->CompareTag("Target"))
    touched = svc.OnTargetTrigger(MatchServices::TargetTrigger::Bullseye, playerId, other, point, velocity, found);
  if (!touched && object->CompareTag("AnimatedTarget"))
    touched =
        svc.OnTargetTrigger(MatchServices::TargetTrigger::AnimatedBullseye, playerId, other, point, velocity, found);
  if (!touched && object->CompareTag("AngleTarget"))
    touched = svc.OnTargetTrigger(MatchServices::TargetTrigger::Angle, playerId, other, point, velocity, found);
  if (!touched) return timestep;

  hit = true;
  // Both records must be complete before OnTargetHit: it sends lastTargetHitData with the score
  // events and lastHit with the message. Copying the velocity first keeps the speed before
  // damping.
  lastTargetHitData = found;
  lastHit.colliderType = ColliderType::Target;
  lastHit.targetPart = found.part;
  lastHit.targetType = TargetTypeOf(found);
  lastHit.collider = other;
  lastHit.point = point;
  lastHit.normal = normal;
  lastHit.relativeVelocity = velocity;
  FillBonuses();
  OnTargetHit(found);
  return timestep;
}

void BallPhysics::OnTargetHit(const Targets::TargetHit& hit) {
  MatchServices& svc = Svc();
  const bool aiEnabled = stateData_ != nullptr && stateData_->aiEnabled;
  const bool practice = stateData_ != nullptr && stateData_->isPractice;
  const GameType gameType = stateData_ != nullptr ? stateData_->gameType : GameType::Targets;
  velocity *= kTargetHitDamping;
  angularVelocity *= kTargetHitDamping;
  hasHitTarget = true;
  // Sent before scoring, so the ball's listeners react to the contact before the score events go
  // out.
  SendOnHit();
  const bool perfect = hit.part == Targets::TargetPart::Inner;
  if (isPlayerBall) {
    svc.CrowdPlayerHitTarget(perfect);
  } else {
    svc.CrowdOpponentHitTarget(perfect);
  }
  if (isPlayerBall || aiEnabled) playerStats.AddScore(TargetTypeOf(hit), hit.part);
  if (isPlayerBall) {
    svc.SendPlayerScoreChangedEvent(lastTargetHitData);
  } else if (aiEnabled) {
    svc.SendOpponentScoreChangedEvent(lastTargetHitData.target.get(), lastTargetHitData.part);
  }
  svc.OnMatchTargetHit(isPlayerBall);
  playerStats.AddTargetHit();
  // Setting shotOutcomeSent keeps EndOfFlight from sending a second outcome, a miss, for the same
  // flight. Mini-games report nothing here.
  if (svc.ServerConnectionExists() && !practice && gameType != GameType::MiniGame) {
    SendShotOutcome(true, &lastTargetHitData);
    shotOutcomeSent = true;
  }
  if (!isPlayerBall && !aiEnabled && !practice) svc.SetTargetsLastHit(hit.id, lastTargetHitData);
}

float BallPhysics::ResolveCollision(Vector3 prevPos, Vector3 point, Vector3 normal, float friction,
                                    float restitution, float timestep, Vector3 extraForce, bool resetPos) {
  Vector3 v = velocity;
  const float d = Vector3::Dot(v, normal);
  // A ball moving away from the surface, or barely into it, keeps its velocity and uses the whole
  // step. It also guarantees a speed above zero for the division below.
  if (d >= kMinApproachSpeed) return timestep;

  Vector3 p;
  float t = 0;
  if (resetPos) {
    p = point + normal * 0.126063f;
    transform()->SetPosition(p);
    // Time needed to reach the contact position along the incoming path: 0.2 of travel at a speed
    // of 20 gives 0.01 s. The return clamps it to the step, as overlap can make it negative.
    t = Vector3::Dot(p - prevPos, v) / v.sqrMagnitude();
  } else {
    p = transform()->position();
  }
  const Vector3 vt = v - normal * d;
  // Friction acts per second, not per contact: 0.2 over a step of 0.02 keeps 0.8 to the power
  // 0.02, about 99.6 percent of the sliding speed. The part into the surface turns round, so 10 in
  // with restitution 0.5 becomes 5 out.
  const float k = std::pow(1 - friction, timestep);
  v = vt * k - normal * (restitution * d);

  if (!extraForce.ExactlyEquals(Vector3::zero())) {
    // An axis that is switched off loses its bounce speed, leaving only the keeper's push there.
    // Without the optional value all three axes keep theirs. The push is added straight to the
    // velocity.
    if (bounceFormGk) {
      if (!bounceFormGk->x) v.x = 0;
      if (!bounceFormGk->y) v.y = 0;
      if (!bounceFormGk->z) v.z = 0;
    }
    v += extraForce;
  }
  // Only lofted shots are steered after a save. A direct shot has its vertical speed held between
  // 0 and 4 instead, and because gkCollided stays set, this also applies to its later bounces off
  // other surfaces.
  if (lastHit.colliderType == ColliderType::Goalkeeper && !lastHit.lastShotData.directShot) {
    ResolveGoalkeeperBounceDirection(p, extraForce, v);
  } else if (lastHit.lastShotData.directShot && gkCollided) {
    v.y = Mathf::Clamp(v.y, 0.0f, 4.0f);
  }
  if (lastHit.colliderType == ColliderType::Pole && lastHit.collider) {
    const float x = lastHit.collider->transform()->position().x;
    if (std::fabs(x) < kCrossbarHalfWidth) {
      topPost = true;
    } else {
      pole = true;
    }
    // A pole collider centred at x = 0 has no near and far side, so its bounces are not steered.
    if (x != 0) ResolvePoleBounceDirection(p, v);
  }
  velocity = v;
  angularVelocity = Vector3::Cross(vt * k, normal * -0.126f) * (0.25f * R::kInvSqrBallRadius);
  // Any resolved contact ends the planned flight: engine gravity takes over at once and the
  // sideways curve stops.
  gravity = engine::Physics::gravity();
  gravityState = GravityState::Normal;
  constAccel = Vector3::zero();

  // Rewrites the newest stored state with the contact but keeps its time. The one-step hold after
  // a save in Move restores exactly this entry.
  BallState& newest = states[static_cast<size_t>(stateIndex)];
  newest = BallState{p, velocity, transform()->rotation(), angularVelocity, newest.time};
  return Mathf::Clamp(t, 0.0f, timestep);
}

float BallPhysics::ResolveCollisionWithWall(Vector3 prevPos, Vector3 point, Vector3 normal, float friction,
                                            float restitution, float timestep) {
  Vector3 v = velocity;
  const float d = Vector3::Dot(v, normal);
  // As in ResolveCollision, a ball not moving into the surface is left alone. Unlike there, a
  // bounce here does not rewrite the stored state.
  if (d >= kMinApproachSpeed) return timestep;
  const Vector3 p = point + normal * R::kBallRadius;
  transform()->SetPosition(p);
  const float t = Vector3::Dot(p - prevPos, v) / v.sqrMagnitude();
  const Vector3 vt = v - normal * d;
  const float k = std::pow(1 - friction, timestep);
  v = vt * k - normal * (restitution * d);
  angularVelocity = Vector3::Cross(vt * k, normal * -0.126f) * (0.25f * R::kInvSqrBallRadius);
  // Whatever the wall's angle, the ball comes back toward the striker.
  if (v.z < 0 && !gkCollided) v.z = -v.z;
  // Halves the sliding part as well as the bounce.
  velocity = v * 0.5f;
  gravity = engine::Physics::gravity();
  gravityState = GravityState::Normal;
  constAccel = Vector3::zero();
  return Mathf::Clamp(t, 0.0f, timestep);
}

void BallPhysics::ResolveGoalkeeperBounceDirection(Vector3 currPos, Vector3 extraForce, Vector3& v) const {
  if (!(v.z < 0)) return;
  const Vector3 G = stateData_ != nullptr && stateData_->goalCenter ? stateData_->goalCenter->position()
                                                                    : Vector3::zero();
  const Vector3 g = engine::Physics::gravity();
  // Predicts where the deflected ball meets the goal line: T is the time to get there, so 2 away
  // at -4 gives 0.5 s, and X and Y are the place under engine gravity. The early return above
  // ensures v.z is negative and not zero.
  const float T = (G.z - currPos.z) / v.z;
  const float X = currPos.x + v.x * T + g.x * T * T / 2;
  const float Y = currPos.y + v.y * T + g.y * T * T / 2;
  // Only a deflection that would still reach the goal mouth is steered.
  if (!(std::fabs(X) < 7.82f && Y < 2.94f)) return;
  if (extraForce.z < 0 && extraForce.y > 0 && v.y > 0) {
    // Pushed up and away: lift it over the bar.
    if (Y < 2.692f) v.y = (2.692f - currPos.y) / T - g.y * T / 2;
    return;
  }
  const bool right = lastHit.lastShotData.finalTarget.x > 0;
  // A point just outside the post on the side the shot was aimed at and slightly in front of the
  // line. A ball already heading wider than this keeps its course; otherwise it is turned about
  // the vertical axis until it points there, past the post.
  const Vector3 A{right ? 3.849f : -3.849f, currPos.y, G.z + 0.189f};
  const float a2 = Vector3::Angle(Vector3::right(), A - currPos);
  const float a = Vector3::Angle(Vector3::right(), v);
  if ((right && a2 < a) || (!right && a < a2)) v = Quaternion::AngleAxis(a2 - a, Vector3::up()) * v;
}

void BallPhysics::ResolvePoleBounceDirection(Vector3 currPos, Vector3& v) const {
  const Vector3 f = Vector3::forward();
  const float a = Vector3::Angle(f, v);
  // Only bounces running almost along the goal line are changed, within 20 degrees of it: E heads
  // slightly in, F slightly out.
  const bool E = 90 <= a && a < 110;
  const bool F = 70 < a && a <= 90;
  if (!E && !F) return;
  const Vector3 G = stateData_ != nullptr && stateData_->goalCenter ? stateData_->goalCenter->position()
                                                                    : Vector3::zero();
  const float sigma = F ? 10.0f : -10.0f;
  const float X = currPos.x > 0 ? -kPostX : kPostX;
  // Aims 1.26 beside the opposite post, behind the line for E and in front of it for F. A ball at
  // x = 3.66 on the line has 7.32 to cross, so the E angle is about 99.8 degrees; a heading of 95
  // is turned to that and passes the far post instead of running into it.
  const Vector3 B{X + sigma * 0.126f * f.x, currPos.y + sigma * 0.126f * f.y, G.z + sigma * 0.126f * f.z};
  const float a2 = Vector3::Angle(f, B - currPos);
  const float s2 = currPos.x > 0 ? -1.0f : 1.0f;
  if ((E && a2 > a) || (F && a > a2)) v = Quaternion::AngleAxis(s2 * (a2 - a), Vector3::up()) * v;
}

void BallPhysics::GoalCheck(Vector3 prevPos, Vector3 currPos) {
  const std::optional<Vector3> c = GoalLineCrossing(goalPlane, prevPos, currPos);
  // Tests the point where the path crosses the line, not the end of the step, which for a fast
  // ball may lie well behind the goal. OutCheck uses the same point, so a single crossing is
  // either a goal or out.
  if (c && goalArea.Contains(*c)) {
    isGoal = true;
    playerStats.AddGoal();
  }
}

void BallPhysics::OutCheck(Vector3 prevPos, Vector3 currPos) {
  const std::optional<Vector3> c = GoalLineCrossing(goalPlane, prevPos, currPos);
  if (c && !goalArea.Contains(*c)) isOut = true;
}

float BallPhysics::OnGKImpact(Vector3 prevPos, Vector3 normal, float timestep, Vector3 extraForce,
                              std::optional<BounceAxes> useBounceForce) {
  // Points from the ball back to where it was a frame ago. It moves the contact point 1.1 radii
  // back along the path, so the bounce begins on the field side of the keeper.
  const Vector3 u = (GetPrevPositionTime() - GetPosition()).normalized();
  lastHit.colliderType = ColliderType::Goalkeeper;
  lastHit.collider = nullptr;
  lastHit.point = prevPos - normal * R::kBallRadius + u * (R::kBallRadius * 1.1f);
  lastHit.normal = normal;
  lastHit.relativeVelocity = velocity;
  FillBonuses();
  // These fields must be set before ResolveCollision, which reads gkCollided and bounceFormGk to
  // shape the bounce. disableCamera stops shouldUpdateCamera until the next shot.
  gkCollided = true;
  bounceFormGk = useBounceForce;
  disableCamera = true;
  // The player's own ball holds still for a step so the save reads on screen.
  justGkColided = isPlayerBall ? 1 : 0;
  // Sent before the bounce is resolved, so listeners see the ball's incoming velocity.
  SendOnHit();
  return ResolveCollision(prevPos, lastHit.point, normal, kKeeperFriction, kKeeperRestitution, timestep, extraForce,
                          true);
}

void BallPhysics::FillBonuses() {
  lastHit.thunderBonus = bonuses_ ? bonuses_->thunderBonus : false;
  lastHit.goldBonus = bonuses_ ? bonuses_->goldBonus : false;
}

void BallPhysics::SendOnHit() {
  if (gameObject() == nullptr) return;
  // Passes the address of the one shared record, which the next contact overwrites. A receiver
  // that needs it later has to copy it.
  gameObject()->SendMessage("OnHit", static_cast<engine::Object*>(&lastHit),
                            engine::SendMessageOptions::DontRequireReceiver);
}

float BallPhysics::ResolveNetCollision(Vector3 prevPos, Vector3 prevVel, const GoalNetPhysics::Hit& netHit,
                                       float timestep) {
  const Vector3 n = netHit.normal;
  Vector3 p = netHit.point + n * kNetSweepRadius;
  // Near the ground the ball is also shifted sideways into the net, by at most 0.1008.
  if (p.y - R::kBallRadius < 0) {
    const float w = Mathf::Min(std::fabs(p.y - R::kBallRadius), 0.1008f);
    p.x -= n.x * w;
    p.z -= n.z * w;
  }
  transform()->SetPosition(p);
  const float y = Mathf::Max(p.y, R::kBallRadius);

  // Takes the net's impulse out of the velocity from before the step. Sliding along the mesh then
  // halves per second.
  const Vector3 vi = prevVel - netHit.j * R::kBallInvMass;
  const float h = Vector3::Dot(vi, n);
  const Vector3 vt = vi - n * h;
  const float k = std::pow(0.5f, timestep);
  Vector3 v = n * h + vt * k;

  const Vector3 S = states[static_cast<size_t>(stateIndex)].position;
  const Vector3 Q = prevPos;
  const float speedSq = prevVel.sqrMagnitude();
  float t = 0;
  // A ball without speed has no travel time to work out, so t stays 0 instead of dividing by zero.
  if (speedSq > 0) {
    t = ((p.x - (S.x - p.x + Q.x)) * prevVel.x + (y - (S.y - p.y + Q.y)) * prevVel.y +
         (p.z - (S.z - p.z + Q.z)) * prevVel.z) /
        speedSq;
  }
  t = Mathf::Clamp(t, 0.0f, timestep);

  // The first touch keeps an eighth of the speed, 24 becoming 3; later touches only get the drag
  // below.
  if (firstNetHit) v *= 0.125f;
  // Must come before gravity is switched to the engine's value, since the time up to the contact
  // was still flown under the old one. The drag leaves 8 percent of the speed after a full second.
  v = v * std::pow(0.07999998f, t) + gravity * t;
  velocity = v;
  angularVelocity = Vector3::Cross(vt * k, n * -0.126f) * (0.25f * R::kInvSqrBallRadius);
  gravity = engine::Physics::gravity();
  gravityState = GravityState::Normal;
  constAccel = Vector3::zero();
  return t;
}

void BallPhysics::IntegrateAngularVelocity(float dt) {
  const Quaternion q = transform()->rotation();
  const Vector3 h = angularVelocity * 0.5f;
  const Quaternion d{q.w * h.x + q.z * h.y - q.y * h.z, q.w * h.y - q.z * h.x + q.x * h.z,
                     q.y * h.x - q.x * h.y + q.w * h.z, -(q.x * h.x + q.y * h.y + q.z * h.z)};
  // A first-order step: the rotation plus dt times half the spin applied to it. This stretches the
  // quaternion a little, so it is normalised afterwards; a length near zero leaves the rotation
  // unchanged.
  const Quaternion next{q.x + dt * d.x, q.y + dt * d.y, q.z + dt * d.z, q.w + dt * d.w};
  const float sq = Quaternion::Dot(next, next);
  if (sq > Mathf::Epsilon) {
    const float m = std::sqrt(sq);
    transform()->SetRotation(Quaternion{next.x / m, next.y / m, next.z / m, next.w / m});
  }
}

void BallPhysics::UpdateGraphics(float now) {
  engine::Transform* t = transform();
  // The opponent's ball starts displaced by ballInterpolationOffset, which fades out over the
  // first half of the flight. With flyingTime 1 and goalETA 0.75 half of it is left.
  Vector3 offset = Vector3::zero();
  if (!isPlayerBall && goalETA > 0)
    offset = ballInterpolationOffset * (1 - Mathf::Clamp01((flyingTime - goalETA) / (0.5f * flyingTime)));
  for (int32_t i = 0; i < kStatesCount - 1; ++i) {
    const BallState& a = states[static_cast<size_t>(Wrap(stateIndex - 1 - i))];
    const BallState& b = states[static_cast<size_t>(Wrap(stateIndex - i))];
    // Searches from the newest pair backwards for the two states around now. The test makes b
    // later than a, so the blend's divisor is positive. One pair fewer than there are states is
    // tried, because the newest and oldest entries are neighbours in the ring but not in time.
    if (b.time > now && a.time <= now) {
      const float alpha = Mathf::Clamp01((now - a.time) / (b.time - a.time));
      const Quaternion ra = a.rotation, rb = b.rotation;
      // Normalised linear blend of the two rotations.
      Quaternion r{ra.x + (rb.x - ra.x) * alpha, ra.y + (rb.y - ra.y) * alpha, ra.z + (rb.z - ra.z) * alpha,
                   ra.w + (rb.w - ra.w) * alpha};
      t->SetPositionAndRotation(Vector3::Lerp(a.position, b.position, alpha) + offset, Quaternion::Normalize(r));
      return;
    }
  }
  // No stored pair surrounds now, so the newest state is shown without blending. The opponent's
  // ball keeps its present rotation here.
  const BallState& newest = states[static_cast<size_t>(stateIndex)];
  if (isPlayerBall) {
    t->SetPositionAndRotation(newest.position + offset, newest.rotation);
  } else {
    t->SetPosition(newest.position + offset);
  }
}

// ---- rollback ----

bool BallPhysics::Rollback(float offset, float& error) {
  error = 0;
  if (!physicsEnabled) return false;
  // Goes back to the latest earlier state that is at least offset older than the newest. With the
  // newest at 10.00, an offset of 0.05 and a state at 9.94, error is 0.01 and everything timed
  // shifts by 0.06, the full gap between the two states. If none is old enough, the flight stays
  // as it is and the result is false.
  const float T = states[static_cast<size_t>(stateIndex)].time - offset;
  for (int32_t i = 0; i < kStatesCount - 1; ++i) {
    const int32_t j = Wrap(stateIndex - 1 - i);
    const BallState& state = states[static_cast<size_t>(j)];
    if (state.time <= T) {
      stateIndex = j;
      velocity = state.velocity;
      angularVelocity = state.angularVelocity;
      error = T - state.time;
      const float d = error + offset;
      goalETA += d;
      startShotTime += d;
      endShotTime += d;
      return true;
    }
  }
  return false;
}

// ---- queries ----

Vector3 BallPhysics::GetPrevPosition() const {
  // The remainder keeps the dividend's sign, so entry 0 answers for itself.
  const int32_t i = std::clamp((stateIndex - 1) % kStatesCount, 0, kStatesCount - 1);
  return states[static_cast<size_t>(i)].position;
}

Vector3 BallPhysics::GetPrevPositionTime() const {
  const float dt = engine::Time::smoothDeltaTime();
  // Estimated by running the motion backwards for one smoothed frame, not read from the ring as
  // GetPrevPosition does.
  return GetPosition() - velocity * timeMultiplier * dt + (gravity + constAccel * timeMultiplier) * (dt * dt / 2);
}

Vector3 BallPhysics::GetNextPosition(float t) const {
  // A time of exactly -1 stands for one smoothed frame.
  if (t == -1) t = engine::Time::smoothDeltaTime();
  Vector3 p = GetPosition() + velocity * timeMultiplier * t + (gravity + constAccel * timeMultiplier) * (t * t / 2);
  p.y = Mathf::Max(p.y, R::kBallRadius);
  return p;
}

Vector3 BallPhysics::GetFuturePositionInTime(float t) const {
  const bool direct = lastHit.lastShotData.directShot;
  const Vector3 a = direct ? gravity : gravity + constAccel;
  // A direct shot is predicted as if it had no vertical speed and no sideways curve.
  const float vy = direct ? 0 : velocity.y;
  // A ball whose start is still ahead stands still until then: with 0.2 s to wait, a time of 0.5
  // covers only 0.3 s of flight.
  const float wait = Mathf::Clamp(startShotTime - Now(), 0.0f, std::numeric_limits<float>::max());
  const float tau = t - wait;
  Vector3 p = GetPosition() + Vector3{velocity.x, vy, velocity.z} * tau + a * (tau * tau / 2);
  p.y = Mathf::Max(p.y, R::kBallRadius);
  return p;
}

Vector3 BallPhysics::GetFuturePositionInTimeUnClamped(float t) const {
  const bool direct = lastHit.lastShotData.directShot;
  const Vector3 a = direct ? gravity : gravity + constAccel;
  const float vy = direct ? 0 : velocity.y;
  // Starts from the transform and applies neither the wait for the start nor the ground limit, so
  // the height may come out below the ground.
  return transform()->position() + Vector3{velocity.x, vy, velocity.z} * t + a * (t * t / 2);
}

Vector3 BallPhysics::GetHistoryPositionInTime(float t) const {
  const float T = Now() - t;
  for (int32_t i = 0; i < kStatesCount; ++i) {
    const int32_t n = i == kStatesCount - 1 ? 0 : i + 1;
    const float ti = states[static_cast<size_t>(i)].time, tn = states[static_cast<size_t>(n)].time;
    if ((ti < T && T < tn) || (tn < T && T < ti)) return states[static_cast<size_t>(i)].position;
  }
  // Zero means that no stored pair surrounds the time. The comparisons are strict, so a time equal
  // to a stored one can end here as well, and callers have to treat zero as no answer.
  return Vector3::zero();
}

float BallPhysics::shotTime() const { return Now() - startShotTime; }

float BallPhysics::normalizedShotTime() const {
  // 0 before and at the start, 1 at the planned end, and not capped above: the late-hit test in
  // OnHit relies on values past 1. From 10 to 10.8, a clock of 10.4 gives 0.5.
  return Mathf::Max(0.0f, (Now() - startShotTime) / (endShotTime - startShotTime));
}

bool BallPhysics::shouldUpdateCamera() const {
  const float n = normalizedShotTime();
  return n >= 0.01f && n <= 1 && !disableCamera;
}

}  // namespace Rerora::Ball
