#include "match/ball/BallPhysics.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallGraphics.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "minigames/WallManager.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallPhysics, engine::Component);

namespace Rerora::Ball {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using R = ::Rerora::Rerora;

namespace {

constexpr float kNetSweepRadius = 0.166f;
constexpr float kReplayRadius = 0.126f;
constexpr float kReplayWallRadius = 0.1764f;
constexpr float kGroundFloor = 0.1134f;
constexpr float kGravityBlendRate = 24.0f;
// Keeps coasting after the shot has been closed.
constexpr float kCoastTime = 2.0f;

int32_t Wrap(int32_t i) { return ((i % BallPhysics::kStatesCount) + BallPhysics::kStatesCount) % BallPhysics::kStatesCount; }

bool IsFinite(float v) { return std::isfinite(v); }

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
}

void BallPhysics::Awake() {
  ballGraphic_ = GetComponent<BallGraphics>();
  if (ballGraphic_) ballGraphic_->DisableTrail();
  isPlayerBall = CompareTag("Ball");
  physicsEnabled = false;
  bonuses_ = GetComponent<BallBonus>();
}

void BallPhysics::OnEnable() { UndoShot(); }

void BallPhysics::OnStartGame(GameplayManagerStateData& data) {
  stateData_ = &data;
  useGoalCheckFix = GameplayManager::Services().ConfigurationBool("goalCheckFixEnabled");
  playerStats.OnStartGame();
}

float BallPhysics::Now() const { return GameplayManager::Services().GameClockTime(); }

void BallPhysics::UndoShot() {
  if (ballGraphic_) ballGraphic_->DisableTrail();
  endShotTime = 0;
  startShotTime = 0;
  physicsEnabled = false;
  auto* manager = GameplayManager::Get();
  if (manager == nullptr || !manager->IsGameStarted()) disableTime = 0;
}

void BallPhysics::SetPosition(Vector3 p) {
  disableTime = 0;
  transform()->SetPosition(p);
}

void BallPhysics::LerpToPosition(Vector3 target, float startTime, float endTime, float /*stayTime*/) {
  lerpToPos = true;
  lerpToTarget = target;
  lerpStartTime = startTime;
  lerpEndTime = endTime;
}

// ---- launch ----

bool BallPhysics::CalculateBestThrowSpeed(Vector3 origin, Vector3 target, float T, float exitAngle,
                                          Vector3& outVelocity, Vector3& outGravity) {
  const float dy = target.y - origin.y;
  if (T == 0 || dy == 0) {
    engine::Debug::LogError("BallPhysics: no launch for a flight of " + std::to_string(T) + " s rising " +
                            std::to_string(dy) + " m");
    return false;
  }
  const Vector3 h{(target.x - origin.x) / T, 0, (target.z - origin.z) / T};
  const float a = std::sin(exitAngle * 0.017453292f) * h.magnitude();
  const float k = 2 * dy / T;
  const float vy = exitAngle >= 0 ? Mathf::Min(k + a, k - a) : Mathf::Max(k + a, k - a);
  outGravity = Vector3::up() * ((a * a - vy * vy) / (2 * dy));
  outVelocity = Vector3{h.x, vy, h.z};
  return true;
}

bool BallPhysics::CheckLaunch(const Player::PlayerShots::ShotData& shotData, float timeMult) {
  if (!(shotData.flyingTime > 0) || !IsFinite(shotData.flyingTime)) {
    engine::Debug::LogError("BallPhysics: no launch, the shot's flying time is " +
                            std::to_string(shotData.flyingTime));
    return false;
  }
  if (!(timeMult > 0) || !IsFinite(timeMult)) {
    engine::Debug::LogError("BallPhysics: no launch, the time multiplier is " + std::to_string(timeMult));
    return false;
  }
  if (!shotData.directShot && shotData.target.y == shotData.start.y) {
    engine::Debug::LogError("BallPhysics: no launch, a lofted shot aimed at its own start height");
    return false;
  }
  return true;
}

bool BallPhysics::PrepareShot(const Player::PlayerShots::ShotData& shotData, float timeMult, float startShotT) {
  if (!CheckLaunch(shotData, timeMult)) return false;
  startShotTime = startShotT;
  timeMultiplier = timeMult;
  stateIndex = 0;
  shotData_ = shotData;
  states[0].position = shotData.start;
  const Vector3 g = engine::Physics::gravity();
  if (shotData.directShot) {
    velocity = (shotData.finalTarget - shotData.start) / shotData.flyingTime;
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
    velocity = v * Mathf::Lerp(1 - R::shotMaxStrengthError, 1 + R::shotMaxStrengthError, shotData.strength);
    const float L = shotData.lateralForce.magnitude();
    const float s = shotData.strength;
    float f = 0, gs = 0;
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
    angularVelocity =
        Vector3::Cross(velocity, shotData.lateralForce * gs + Vector3::up() * (-0.126f * f)) * R::kInvSqrBallRadius;
    gravityState = GravityState::Fake;
    constAccel = shotData.lateralForce;
  }
  lastHit.lastShotData = shotData;
  return true;
}

bool BallPhysics::Shot(const Player::PlayerShots::ShotData& shotData, float timeMult, float timeOffset, bool isPlayer,
                       bool isReplay, bool prepared) {
  if (!CheckLaunch(shotData, timeMult)) return false;
  playerStats.AddShoot();
  if (!prepared) PrepareShot(shotData, 1, std::numeric_limits<float>::max());

  shotByPlayer = isPlayer;
  canCollide = true;
  replayMode = isReplay;
  wasWallCollided = wallCollided;
  hasFireRing = gkCollided = false;
  firstNetHit = true;
  isGoal = isOut = hasHitTarget = hasHitCrossbar = topPost = pole = canUseLerp = lerpToPos = wallCollided =
      willBeBlocked = disableCamera = false;
  willHitWall = shotData.willHitWall;
  justGkColided = 0;

  if (stateData_ != nullptr && stateData_->wallManager && stateData_->wallManager->wallTransform) {
    const engine::Transform* wall = stateData_->wallManager->wallTransform.get();
    const Vector3 n = wall->rotation() * Vector3::forward();
    wallPlane = engine::Plane(n, wall->position() - n * 0.4f);
  }
  startLerpPos = Vector3::zero();

  if (ballGraphic_) ballGraphic_->OnBallShot();
  physicsEnabled = true;
  startShotTime = Now();
  auto* manager = GameplayManager::Get();
  startShotMatchTime = manager != nullptr ? manager->GetMatchTime() : 0;
  shotOutcomeSent = hasPassGoal = false;
  timeMultiplier = invTimeMultiplier = 1;
  endShotTime = startShotTime + shotData.flyingTime / timeMult;

  goalETA = flyingTime = shotData.flyingTime;
  ballInterpolationOffset = shotData.ballInterpolationOffset;
  accumulator = 0;
  lastTimeOffset = timeOffset;

  const Quaternion rotation = transform()->rotation();
  for (BallState& state : states) state = BallState{shotData.start, velocity, rotation, angularVelocity, startShotTime};
  stateIndex = 0;

  if (timeOffset != 0) {
    // Positive: the shot began earlier and is caught up at once; negative: it
    // begins later and the per-frame drive waits for it.
    startShotTime -= timeOffset;
    startShotMatchTime -= timeOffset;
    endShotTime -= timeOffset;
    for (BallState& state : states) state.time = startShotTime;
    if (timeOffset > 0) {
      float catchUp = timeOffset;
      Move(catchUp);
    }
  }
  timeMultiplier = timeMult;
  invTimeMultiplier = 1 / timeMult;
  return true;
}

// ---- per frame ----

void BallPhysics::Update() { Drive(Now(), GameplayManager::Services().GameClockDeltaTime()); }

void BallPhysics::Drive(float now, float dt) {
  if (!stopEffectEnable) disableTime -= dt;
  if (engine::Time::timeScale() < Mathf::Epsilon || isUsingEnginePhysics || (!physicsEnabled && disableTime <= 0) ||
      now < startShotTime)
    return;
  if (stopEffectEnable) {
    endShotTime += dt;
  } else {
    accumulator += dt * timeMultiplier;
  }
  Move(accumulator);
  if (now > endShotTime) EndOfFlight(now);
  UpdateGraphics(now);
}

float BallPhysics::SettleTime() const {
  if (stateData_ == nullptr) return 0.765f;
  const GameplayManagerStateData& d = *stateData_;
  float settle = 0.765f;
  if (d.gameType == GameType::PenaltyKicks) settle = 1.0f;
  if (d.gameType == GameType::MiniGame && d.miniGameType == MiniGameType::Goalkeeper) settle = 1.0f;
  if (d.gameType == GameType::Targets && !hasHitTarget) settle = 0.73f;
  if (d.gameType == GameType::MiniGame && d.miniGameType == MiniGameType::TargetShoting) settle = 0.73f;
  return settle;
}

void BallPhysics::EndOfFlight(float now) {
  // The outcome and its reports come with the collision logic; here the
  // flight only closes after its settle time and keeps coasting.
  disableTime = kCoastTime;
  if (physicsEnabled && now > endShotTime + SettleTime()) physicsEnabled = false;
}

void BallPhysics::Move(float& acc) {
  if (acc <= 0) return;
  engine::Transform* t = transform();
  const BallState& newest = states[static_cast<size_t>(stateIndex)];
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
    if (++steps > kMaxStepsPerCall) {
      engine::Debug::LogWarning("BallPhysics: the flight stopped advancing; dropping " + std::to_string(acc) +
                                " s of simulation");
      acc = 0;
      break;
    }
    const float step = engine::Time::timeScale() * R::kTimestep;
    float s = step;
    const Vector3 prev = t->position();
    const Vector3 vp = velocity;

    // Explicit Euler: the position moves with the velocity from before the update.
    t->SetPosition(prev + velocity * step);
    velocity += (gravity + constAccel) * step;

    Vector3 curr = t->position();
    s = CollisionPhase(prev, curr, vp, radius, step, s);
    // The wall-plane crossing, the goal and out checks and the target sweep
    // come with the collision logic.
    IntegrateAngularVelocity(s);
    acc -= s;

    if (penaltyScale) {
      const float nst = normalizedShotTime();
      if (nst < 1) {
        const float scale = 1.1f + (1 - nst) * 0.1f;
        t->SetLocalScale(Vector3{scale, scale, scale});
      }
    }

    const float e0 = goalETA;
    const float e1 = goalETA - s;
    goalETA = e1;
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

    tau += s * invTimeMultiplier;

    if (canUseLerp && lerpToPos && lerpStartTime < tau && tau <= lerpEndTime) {
      if (startLerpPos.ExactlyEquals(Vector3::zero())) startLerpPos = t->position();
      t->SetPosition(Vector3::Lerp(startLerpPos, lerpToTarget,
                                   Mathf::Clamp01(Mathf::InverseLerp(lerpStartTime, lerpEndTime, tau))));
    }

    Vector3 pos = t->position();
    if (pos.y < kGroundFloor) {
      pos.y = R::kBallRadius;
      t->SetPosition(pos);
    }

    if (justGkColided > 0) {
      --justGkColided;
      const BallState& kept = states[static_cast<size_t>(stateIndex)];
      t->SetPositionAndRotation(kept.position, kept.rotation);
      angularVelocity = kept.angularVelocity;
      velocity = kept.velocity;
    }

    stateIndex = (stateIndex + 1) % kStatesCount;
    states[static_cast<size_t>(stateIndex)] = BallState{t->position(), velocity, t->rotation(), angularVelocity, tau};
  }
  t->SetPosition(p0);
}

float BallPhysics::CollisionPhase(Vector3 prev, Vector3& curr, Vector3 vp, float /*radius*/, float step, float s) {
  if ((curr - prev).magnitude() <= Mathf::Epsilon) return s;
  // Of the contacts only the goal net is swept so far; posts, ground, wall,
  // targets and keeper come with the collision logic.
  bool netTouched = false;
  if (canCollide && goalNet) {
    GoalNetPhysics::Hit netHit;
    if (goalNet->SphereCast(prev, kNetSweepRadius, vp, step, netHit, false)) {
      lastNetHit = netHit;
      if (firstNetHit) wasFirstNetHitPosSide = goalNet->IsOnPositiveSide(netHit.triangleIndex, prev);
      lastHit.colliderType = ColliderType::Net;
      lastHit.point = netHit.point;
      lastHit.normal = netHit.normal;
      lastHit.relativeVelocity = netHit.relativeVelocity;
      lastHit.thunderBonus = bonuses_ ? bonuses_->thunderBonus : false;
      lastHit.goldBonus = bonuses_ ? bonuses_->goldBonus : false;
      s = ResolveNetCollision(prev, vp, netHit, step);
      netTouched = true;
    } else if (!firstNetHit && !wasFirstNetHitPosSide) {
      Vector3 fixed = goalNet->FixPenetrationError(lastNetHit.triangleIndex, transform()->position(), false);
      fixed.y = Mathf::Max(fixed.y, R::kBallRadius);
      transform()->SetPosition(fixed);
    }
  }
  if (useGoalCheckFix) curr = transform()->position();
  if (netTouched) firstNetHit = false;
  return s;
}

float BallPhysics::ResolveNetCollision(Vector3 prevPos, Vector3 prevVel, const GoalNetPhysics::Hit& netHit,
                                       float timestep) {
  const Vector3 n = netHit.normal;
  Vector3 p = netHit.point + n * kNetSweepRadius;
  if (p.y - R::kBallRadius < 0) {
    const float w = Mathf::Min(std::fabs(p.y - R::kBallRadius), 0.1008f);
    p.x -= n.x * w;
    p.z -= n.z * w;
  }
  transform()->SetPosition(p);
  const float y = Mathf::Max(p.y, R::kBallRadius);

  const Vector3 vi = prevVel - netHit.j * R::kBallInvMass;
  const float h = Vector3::Dot(vi, n);
  const Vector3 vt = vi - n * h;
  const float k = std::pow(0.5f, timestep);
  Vector3 v = n * h + vt * k;

  const Vector3 S = states[static_cast<size_t>(stateIndex)].position;
  const Vector3 Q = prevPos;
  const float speedSq = prevVel.sqrMagnitude();
  float t = 0;
  if (speedSq > 0) {
    t = ((p.x - (S.x - p.x + Q.x)) * prevVel.x + (y - (S.y - p.y + Q.y)) * prevVel.y +
         (p.z - (S.z - p.z + Q.z)) * prevVel.z) /
        speedSq;
  }
  t = Mathf::Clamp(t, 0.0f, timestep);

  if (firstNetHit) v *= 0.125f;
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
  const Quaternion next{q.x + dt * d.x, q.y + dt * d.y, q.z + dt * d.z, q.w + dt * d.w};
  const float sq = Quaternion::Dot(next, next);
  if (sq > Mathf::Epsilon) {
    const float m = std::sqrt(sq);
    transform()->SetRotation(Quaternion{next.x / m, next.y / m, next.z / m, next.w / m});
  }
}

void BallPhysics::UpdateGraphics(float now) {
  engine::Transform* t = transform();
  Vector3 offset = Vector3::zero();
  if (!isPlayerBall && goalETA > 0)
    offset = ballInterpolationOffset * (1 - Mathf::Clamp01((flyingTime - goalETA) / (0.5f * flyingTime)));
  for (int32_t i = 0; i < kStatesCount - 1; ++i) {
    const BallState& a = states[static_cast<size_t>(Wrap(stateIndex - 1 - i))];
    const BallState& b = states[static_cast<size_t>(Wrap(stateIndex - i))];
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
  return GetPosition() - velocity * timeMultiplier * dt + (gravity + constAccel * timeMultiplier) * (dt * dt / 2);
}

Vector3 BallPhysics::GetNextPosition(float t) const {
  if (t == -1) t = engine::Time::smoothDeltaTime();
  Vector3 p = GetPosition() + velocity * timeMultiplier * t + (gravity + constAccel * timeMultiplier) * (t * t / 2);
  p.y = Mathf::Max(p.y, R::kBallRadius);
  return p;
}

Vector3 BallPhysics::GetFuturePositionInTime(float t) const {
  const bool direct = lastHit.lastShotData.directShot;
  const Vector3 a = direct ? gravity : gravity + constAccel;
  const float vy = direct ? 0 : velocity.y;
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
  return transform()->position() + Vector3{velocity.x, vy, velocity.z} * t + a * (t * t / 2);
}

Vector3 BallPhysics::GetHistoryPositionInTime(float t) const {
  const float T = Now() - t;
  for (int32_t i = 0; i < kStatesCount; ++i) {
    const int32_t n = i == kStatesCount - 1 ? 0 : i + 1;
    const float ti = states[static_cast<size_t>(i)].time, tn = states[static_cast<size_t>(n)].time;
    if ((ti < T && T < tn) || (tn < T && T < ti)) return states[static_cast<size_t>(i)].position;
  }
  return Vector3::zero();
}

float BallPhysics::shotTime() const { return Now() - startShotTime; }

float BallPhysics::normalizedShotTime() const {
  return Mathf::Max(0.0f, (Now() - startShotTime) / (endShotTime - startShotTime));
}

bool BallPhysics::shouldUpdateCamera() const {
  const float n = normalizedShotTime();
  return n >= 0.01f && n <= 1 && !disableCamera;
}

}  // namespace Rerora::Ball
