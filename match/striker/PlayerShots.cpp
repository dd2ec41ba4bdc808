#include "match/striker/PlayerShots.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/ShootPosition.h"
#include "match/striker/ShotsUtils.h"
#include "minigames/WallManager.h"
#include "presentation/CameraManager.h"

ENGINE_REGISTER_TYPE(Rerora::Player::PlayerShots, engine::Component);

namespace Rerora::Player {

using engine::Mathf;
using engine::Vector3;
using R = ::Rerora::Rerora;

namespace {

constexpr std::array<float, 9> kErrorScale{0.85f, 0.74f, 0.65f, 0.54f, 0.44f, 0.31f, 0.19f, 0.09f, 0};
constexpr std::array<float, 9> kPostAssist{0, 0, 0, 0.04f, 0.09f, 0.19f, 0.27f, 0.345f, 0.435f};
constexpr std::array<float, 9> kBarAssist{0, 0, 0, 0.03f, 0.06f, 0.11f, 0.14f, 0.195f, 0.245f};

// Turns a horizontal vector by `degrees` about up.
Vector3 TurnAboutUp(Vector3 v, float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return Vector3{v.x * c + v.z * s, 0, -v.x * s + v.z * c};
}

const R::ShotAnim& AnimRow(GameType type, int32_t& animId) {
  const bool penalty = type == GameType::PenaltyKicks;
  const auto rows = static_cast<int32_t>(penalty ? R::shotAnimationsPenalty.size() : R::shotAnimations.size());
  animId = std::clamp(animId, 0, rows - 1);
  return penalty ? R::shotAnimationsPenalty[static_cast<size_t>(animId)] : R::shotAnimations[static_cast<size_t>(animId)];
}

engine::Camera* MatchCamera(GameplayManagerStateData& data) {
  if (data.cameraManager)
    if (auto* cam = data.cameraManager->GetComponentInChildren<engine::Camera>(true)) return cam;
  return engine::Camera::main();
}

}  // namespace

void PlayerShots::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("startDistance", startDistance);
  v.Field("striker", striker);
  v.Field("playerId", playerId);
  v.Field("usefakeshot", usefakeshot);
}

void PlayerShots::OnStartGame(GameplayManagerStateData& /*stateData*/) { currDistance = startDistance; }

void PlayerShots::SetUpPlanes(Vector3 spot, const engine::Transform& goalCenter) {
  startPosition = Vector3{spot.x, 0, spot.z};
  const Vector3 g = goalCenter.position();
  direction = Vector3{g.x - spot.x, 0, g.z - spot.z}.normalized();
  fieldPlane = engine::Plane(Vector3::up(), Vector3{0, R::kBallRadius, 0});
  ballPlane = engine::Plane(-direction, startPosition);
  goalPlane = engine::Plane(goalCenter.forward(), g);
  goalArea = engine::Rect(g.x - 3.534f, g.y, 7.068f, 2.314f);
}

Vector3 PlayerShots::SpotPosition(const engine::Transform& /*goalCenter*/) const {
  // The spot's offsets for shared spots come with the striker placement.
  if (shotStartPosition) return shotStartPosition->transform()->position();
  return startPosition;
}

void PlayerShots::ClampDirection(const engine::Transform& goalCenter, Vector3& dir, float& distanceMin,
                                 float& distanceMax, bool aiEnabled) {
  const Vector3 q = SpotPosition(goalCenter);
  auto flat = [](Vector3 v) { return Vector3{v.x, 0, v.z}; };
  Vector3 vR = flat(goalCenter.TransformPoint(Vector3{R::kGoalWidth * 0.495f, 0, 0}) - q);
  distanceMin = vR.magnitude();
  vR = vR.normalized();
  const Vector3 vC = flat(goalCenter.position() - q);
  const float dC = vC.magnitude();
  Vector3 vL = flat(goalCenter.TransformPoint(Vector3{-R::kGoalWidth * 0.495f, 0, 0}) - q);
  distanceMax = vL.magnitude();
  vL = vL.normalized();
  if (distanceMax < distanceMin) std::swap(distanceMin, distanceMax);
  distanceMin = Mathf::Min(dC, distanceMin);
  distanceMax = Mathf::Max(dC, distanceMax);

  float maxErr = 0;
  switch (currDistance) {
    case Distance::Near: maxErr = R::shotMaxAngleErrorNear; break;
    case Distance::Mid: maxErr = R::shotMaxAngleErrorMid; break;
    case Distance::Far: maxErr = R::shotMaxAngleErrorFar; break;
    default: break;
  }
  if (!aiEnabled && UseCorrection) {
    vR = TurnAboutUp(vR, R::shotAngleTargetOffset);
    vL = TurnAboutUp(vL, -R::shotAngleTargetOffset);
  }
  const float kR = vR.x * dir.z - dir.x * vR.z;
  if (kR > 0) {
    const float theta = std::atan2(kR, vR.z * dir.z + vR.x * dir.x) * 57.29578f;
    dir = TurnAboutUp(dir, theta + Mathf::Max(-maxErr, -0.5f * theta));
    return;
  }
  const float kL = vL.x * dir.z - dir.x * vL.z;
  if (kL < 0) {
    const float theta = std::atan2(kL, dir.z * vL.z + vL.x * dir.x) * 57.29578f;
    dir = TurnAboutUp(dir, theta + Mathf::Min(maxErr, -0.5f * theta));
  }
}

void PlayerShots::PrepareAnim(GameplayManagerStateData& data, float r) {
  const bool special = data.useSpecialMove || data.miniGameData.minigameType == MiniGameType::Goalkeeper;
  if (trickIndex > 0 && special) {
    animId = trickIndex + 1;
  } else {
    animId = r > 0.8f ? 1 : 0;
  }
}

void PlayerShots::ApplyErrorModel(GameplayManagerStateData& /*data*/, float ax, float y, float az, Vector3 g,
                                  float a, float speedPct, bool directShot, ShotData& shot) {
  // The order of the draws is part of the game: lateral, vertical, then the two sides.
  const float le = engine::Random::Range(0.368f, 0.52f);
  const float ve = engine::Random::Range(0.158f, 0.25f);
  const int32_t ls = engine::Random::Range(0, 100);
  const int32_t vs = engine::Random::Range(0, 100);

  float m = 1, postAssist = 0, barAssist = 0;
  if (ballAccuracy >= 2 && ballAccuracy <= 10) {
    const auto i = static_cast<size_t>(ballAccuracy - 2);
    m = kErrorScale[i];
    postAssist = kPostAssist[i];
    barAssist = kBarAssist[i];
  }
  const float sp = 100 - speedPct;
  if (sp >= 85) m = m * (1 + 0.0056f * sp);
  if (GameplayManager::Services().PlayerLevel() >= 12) m = 1.03f * m;
  float lat = le * m, ver = ve * m;
  if (directShot) {
    lat = 1.11f * lat;
    ver = 0;
  }
  shot.lateralSign = ls > 49 ? 1 : -1;
  shot.verticalSign = vs > 49 ? 1 : -1;
  shot.target = Vector3{ax + lat * static_cast<float>(shot.lateralSign), y + ver * static_cast<float>(shot.verticalSign), az};
  shot.finalTarget.x = g.x + lat * static_cast<float>(shot.lateralSign);
  shot.finalTarget.z = g.z;

  float leftBound = 3.5f, rightBound = 3.5f, curveScale = 0.125f;
  switch (shotStartPosition ? shotStartPosition->index : -1) {
    case 0: leftBound = 3.57f, rightBound = 3.57f, curveScale = 0.1255f; break;
    case 1: leftBound = 3.45f, rightBound = 3.58f, curveScale = 0.117f; break;
    case 2: leftBound = 3.58f, rightBound = 3.45f, curveScale = 0.117f; break;
    default: break;
  }
  const float x = shot.finalTarget.x;
  const float ax2 = std::fabs(x);
  const bool nearLeft = x < 0 && leftBound < ax2 && ax2 < leftBound + postAssist;
  const bool nearRight = x > 0 && rightBound < ax2 && ax2 < rightBound + postAssist;
  if (postAssist > 0 && (nearLeft || nearRight)) {
    const float curve = std::fabs(a) < 2 ? 0.0f : a;
    const float q = curveScale * std::fabs(Mathf::Clamp(curve, 0.0f, 7.0f));
    const float f = ((x < 0 ? leftBound : rightBound) - q) / ax2;
    shot.target.x *= f;
    shot.finalTarget.x *= f;
  }
  const float h = sp >= 77 ? 2.285f : 2.187f;
  if (barAssist > 0 && h < shot.target.y && shot.target.y < h + barAssist && std::fabs(shot.finalTarget.x) < 4)
    shot.target.y = h;
  shot.finalTarget.y = shot.target.y;
  shot.lateralError = le;
  shot.verticalError = ve;
}

bool PlayerShots::ComputeShotData(GameplayManagerStateData& data, Ball::BallPhysics* ball) {
  if (ball == nullptr) ball = data.ballPhysics.get();
  PlayerInputs* inputs = data.playerInputs.get();
  engine::Camera* cam = MatchCamera(data);
  engine::Transform* goalCenter = data.goalCenter.get();
  PlayerShots* local = data.playerShots.get();
  if (ball == nullptr || inputs == nullptr || cam == nullptr || goalCenter == nullptr || local == nullptr ||
      !local->striker) {
    engine::Debug::LogError("PlayerShots: cannot compute a shot without ball, swipe input, camera, goal and striker");
    return false;
  }
  const GameType type = data.gameType;
  const MiniGameType mini = data.miniGameType;
  const bool isMini = type == GameType::MiniGame;

  // 1-3: the swipe, where the ball lay when it began, and the spot.
  const PlayerInputs::TouchData touch = inputs->lastTouch;
  Vector3 P = ball->GetHistoryPositionInTime(touch.duration);
  if (!ball->physicsEnabled || P.ExactlyEquals(Vector3::zero())) P = ball->transform()->position();
  const Vector3 S = local->striker->transform()->position();

  // 4: the ball on screen.
  const Vector3 B = cam->WorldToScreenPoint(P);
  const float dX = B.x - touch.startPostion.x;
  const float dY = B.y - touch.startPostion.y;

  // 6: the end ray, shifted by the gap between the ball and its screen ray on the ball plane.
  const engine::Ray ray0 = cam->ScreenPointToRay(Vector3{touch.startPostion.x + dX, touch.startPostion.y + dY, 0});
  engine::Ray ray1 = cam->ScreenPointToRay(Vector3{touch.endPosition.x, touch.endPosition.y, 0});
  float e0 = 0, e1 = 0;
  ballPlane.Raycast(ray0, e0);
  ballPlane.Raycast(ray1, e1);
  const Vector3 p0 = ray0.GetPoint(e0), p1 = ray1.GetPoint(e1);
  ray1.setDirection(p1 - (p0 - P) - ray1.origin());
  float dG1 = 0, dF = 0;
  goalPlane.Raycast(ray1, dG1);
  const bool meetsField = fieldPlane.Raycast(ray1, dF);
  const Vector3 D = ray1.GetPoint(meetsField ? Mathf::Min(dF, dG1) : dG1);
  lastDestination = D;

  // 7: direction, clamped near the posts, and where it meets the goal plane.
  Vector3 finalDir = Vector3{D.x - P.x, 0, D.z - P.z}.normalized();
  float distanceMin = 0, distanceMax = 0;
  ClampDirection(*goalCenter, finalDir, distanceMin, distanceMax, false);
  const engine::Ray ray2(P, finalDir);
  float dG = 0;
  goalPlane.Raycast(ray2, dG);
  const Vector3 G = ray2.GetPoint(dG);

  // 8: swipe speed ratio; a swipe of no duration counts as the fastest.
  float r = 1;
  if (touch.duration > 0) {
    float s = 0.3f / touch.duration;
    if (touch.duration < 0.3f) s = s + 2 * touch.length + 0.038f * std::fabs(touch.lateralInput);
    if (touch.length < 0.7f) s = 0.85f * s;
    const bool targets = type == GameType::Targets || (isMini && mini == MiniGameType::TargetShoting);
    float sMax = targets ? 9.5f : 9.54f;
    const float inches = InputUtils::screenInches();
    if (inches > 5) {
      sMax = sMax - 0.5f * (inches - 5);
    } else if (touch.duration > 0.3f) {
      sMax = 2;
    }
    r = (Mathf::Clamp(s, 0.73f, sMax) - 0.73f) / (sMax - 0.73f);
  }

  // 9-11: kick animation, distance ratio and flight time.
  PrepareAnim(data, r);
  const R::ShotAnim& A = AnimRow(type, animId);
  const float span = distanceMax - distanceMin;
  const float distanceRatio = span != 0 ? (dG - distanceMin) / span : 0;
  float tMin = 0, tMax = 0;
  ShotsUtils::GetPerfectTouchSpeed(type, mini, currDistance, A, shotStartPosition ? shotStartPosition->index : 0,
                                   distanceRatio, ballPower, ballCurve, ballAccuracy, tMin, tMax, touch.lateralInput);
  const float T = Mathf::Lerp(tMax, tMin, r);
  speedPercent = tMax != tMin ? 100 * (T - tMin) / (tMax - tMin) : 0;

  // 12: height, measured from the ball's screen height unless the swipe began well above it.
  const float adjY = Mathf::Min(dY * InputUtils::screenToUnits(), 0.0f);
  const float touchLength = (touch.endPosition.y - touch.startPostion.y) - (adjY > -0.65f ? dY : 0.0f);
  float H = ShotsUtils::GetShotHeight(type, currDistance, touchLength);
  if (A.specialMove == R::specialMoves::panenka) H = Mathf::Max(1.3f, H);

  // 13: exit angle.
  float eMin = 0, eMax = 0;
  ShotsUtils::GetExitAngles(type, currDistance, A, H, eMin, eMax);
  const float exitAngle = Mathf::Lerp(eMax, eMin, Mathf::InverseLerp(tMin, tMax, T));

  // 14: curve, reduced for very curled fast swipes.
  const float L = ShotsUtils::GetLateralForce(ballCurve, type, A, touch.lateralInput, dG, T, currDistance);
  float red = 0;
  if (std::fabs(touch.lateralInput) > 40)
    red = Mathf::Max(0.0f, Mathf::Lerp(0, 0.55f, Mathf::Clamp01((100 - speedPercent - 70) / 15)) -
                               0.035f * static_cast<float>(ballCurve));
  const float a = T > 0 ? L / T / T * (1 - red) : 0;
  const Vector3 n = Vector3::Cross(ballPlane.normal, Vector3::up()).normalized();
  const float c = 0.5f * a * T * T;
  const float Ax = G.x - c * n.x, Az = G.z - c * n.z;

  // 15-16: direct shot and start.
  const float hD = GameplayManager::Services().DirectShotHeight(type);
  const bool directShot = hD > 0 && H - P.y < hD;
  const float Y = directShot ? P.y : H;
  const float T2 = directShot ? T * (1 + R::directShotSlowdown) : T;
  const Vector3 start = S + Vector3{0, R::kBallRadius, 0};

  // 17: aim and end point by mode.
  ShotData shot;
  shot.finalTarget = Vector3{G.x, Y, G.z};
  shot.lateralSign = shot.verticalSign = 1;
  const bool targetsRow = type == GameType::Targets || (isMini && (mini == MiniGameType::TargetShoting ||
                                                                   mini == MiniGameType::Crossbar));
  const bool boxRow = isMini && mini == MiniGameType::BoxTakedown;
  if (targetsRow || boxRow) {
    // The targets' and crossbar's auto-aim come with the mini-games.
    shot.target = Vector3{Ax, Y, Az};
    if (data.miniGameData.useWind && !(isMini && mini == MiniGameType::Crossbar)) {
      const Vector3 w = ball->windDirection * (0.6f * ball->windAcceleration);
      shot.target += w;
      shot.finalTarget += w;
    }
  } else {
    ApplyErrorModel(data, Ax, Y, Az, G, a, speedPercent, directShot, shot);
  }

  // 18: commit.
  lastShotTarget = shot.target;
  shot.distance = currDistance;
  shot.positionIndex = shotStartPosition ? shotStartPosition->index : 0;
  shot.start = start;
  shot.lateralForce = n * a;
  shot.flyingTime = T2;
  shot.exitAngle = exitAngle;
  shot.strength = 1 - Mathf::InverseLerp(tMin, tMax, T2);
  shot.directShot = directShot;
  shot.speed = RealSpeed;
  shot.ballInterpolationOffset = Vector3::zero();
  shot.willHitWall = 0;
  shot.isSpecial = animId > 1;
  lastShot = shot;

  // 19: preset shots for testing.
  if (usefakeshot && shot.positionIndex >= 0 && shot.positionIndex <= 2) {
    const Vector3* presets[3][3] = {{&targetF0, &lateralForceF0, &finalTargetF0},
                                    {&targetF1, &lateralForceF1, &finalTargetF1},
                                    {&targetF2, &lateralForceF2, &finalTargetF2}};
    ShotData fake;
    fake.distance = currDistance;
    fake.positionIndex = shot.positionIndex;
    fake.start = start;
    fake.target = *presets[shot.positionIndex][0];
    fake.lateralForce = *presets[shot.positionIndex][1];
    fake.finalTarget = *presets[shot.positionIndex][2];
    fake.flyingTime = flyingTimeF;
    fake.exitAngle = exitAngleF;
    fake.strength = strengthF;
    lastShot = fake;
  }
  return true;
}

bool PlayerShots::CheckFutureWallCollsion(GameplayManagerStateData& data, Ball::BallPhysics& ball, Vector3 startPos,
                                          float delay) {
  WallManager* wall = data.wallManager.get();
  if (wall == nullptr || !wall->showWall || !wall->wallTransform) return false;
  engine::Transform* wt = wall->wallTransform.get();
  const Vector3 n = wt->rotation() * Vector3::forward();
  const engine::Plane plane(n, wt->position());
  const float d0 = plane.GetDistanceToPoint(startPos);
  const Vector3 v = ball.velocity, g = ball.constAccel;
  const float vN = v.x * n.x + v.z * n.z;
  const float aN = g.x * n.x + g.z * n.z;
  float t;
  if (std::fabs(aN) < 0.00001f) {
    if (vN == 0) return false;
    t = -d0 / vN;
  } else {
    const float p = vN / aN;
    const float disc = p * p - 2 * d0 / aN;
    // No real crossing: the ball never reaches the wall plane.
    if (disc < 0) return false;
    const float s = std::sqrt(disc);
    const float r1 = s - p, r2 = -p - s;
    t = (r2 < 0 && 0 <= r1) ? r1 : r2;
  }
  const Vector3 pb = ball.GetFuturePositionInTimeUnClamped(t);
  // The moving wall's future position comes with the mini-games; until then
  // it is tested where it stands.
  (void)delay;
  const float radius = R::kBallRadius * ball.transform()->localScale().x;
  return engine::Physics::CheckSphere(pb, radius, ball.wallMask);
}

float PlayerShots::GetMaxFlyingTime(GameplayManagerStateData& data) {
  int32_t row = animId;
  const R::ShotAnim& A = AnimRow(data.gameType, row);
  float tMin = 0, tMax = 0;
  ShotsUtils::GetPerfectTouchSpeed(data.gameType, data.miniGameType, currDistance, A,
                                   shotStartPosition ? shotStartPosition->index : 0, 1, ballPower, ballCurve,
                                   ballAccuracy, tMin, tMax, 0);
  return tMax;
}

float PlayerShots::GetMinFlyingTime(GameplayManagerStateData& data) {
  int32_t row = animId;
  const R::ShotAnim& A = AnimRow(data.gameType, row);
  float tMin = 0, tMax = 0;
  ShotsUtils::GetPerfectTouchSpeed(data.gameType, data.miniGameType, currDistance, A,
                                   shotStartPosition ? shotStartPosition->index : 0, 1, ballPower, ballCurve,
                                   ballAccuracy, tMin, tMax, 0);
  return tMin;
}

}  // namespace Rerora::Player
