/*
 * Turns a swipe, a bot's target or a received message into one shot record, lastShot, and looks
 * after the striker's spot, planes and kick clip. OnStartGame chooses distance and spot,
 * PrepareNewShot builds the planes from that spot, and PlaceStriker poses the model from the
 * result. ComputeShotData, ComputeAIShotData or SetupLastShotFromNetwork then fills lastShot, and
 * PlayShot starts the clip and returns the time until the foot meets the ball. The planes must be
 * built before a shot is computed, because aim, curve and flight time are measured against them.
 * After a shot the Move methods walk the ring of spots and may change the distance. Many methods
 * store the match data pointer so that the calls without a data argument can use it.
 */
#include "match/striker/PlayerShots.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "protocol/match.pb.h"
#include "match/control/MatchRandom.h"
#include "match/striker/ShootPositionsGroup.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "match/anim/AnimatorHandler.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/PlayerAI.h"
#include "match/control/GameplayManager.h"
#include "match/control/RefereeAdditionalData.h"
#include "match/control/Rerora.h"
#include "match/striker/InputUtils.h"
#include "match/striker/LookAtShotPos.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/ShootPosition.h"
#include "match/striker/ShotsUtils.h"
#include "match/wall/WallManager.h"
#include "presentation/CameraManager.h"

ENGINE_REGISTER_TYPE(Rerora::Player::PlayerShots, engine::Component);

namespace Rerora::Player {

using engine::Mathf;
using engine::Vector3;
using R = ::Rerora::Rerora;

namespace {

// The swipe rating's range of speed figures: from the floor (slowest) to a
// top that depends on the screen.
constexpr float kSwipeRatingFloor = 0.73f;
// Also the lowest top the range may have, so its width stays at 2.0 - 0.73 = 1.27 or more and the
// division by it is well defined.
constexpr float kSlowSwipeRatingTop = 2.0f;

// These three tables are indexed by ball accuracy minus 2, so they cover accuracy 2 to 10.
// Accuracy 2 keeps 85 % of the drawn error, accuracy 10 keeps none.
constexpr std::array<float, 9> kErrorScale{0.85f, 0.74f, 0.65f, 0.54f, 0.44f, 0.31f, 0.19f, 0.09f, 0};
// How far past the post bound a shot may end and still be pulled in. It is zero up to accuracy 4
// and begins with 0.04 at accuracy 5.
constexpr std::array<float, 9> kPostAssist{0, 0, 0, 0.04f, 0.09f, 0.19f, 0.27f, 0.345f, 0.435f};
constexpr std::array<float, 9> kBarAssist{0, 0, 0, 0.03f, 0.06f, 0.11f, 0.14f, 0.195f, 0.245f};

// Turns a horizontal vector by `degrees` about up.
Vector3 TurnAboutUp(Vector3 v, float degrees) {
  // A positive angle turns +z towards +x: 90 degrees takes (0, 0, 1) to (1, 0, 0).
  // ClampDirectionFrom relies on this sense for its signed angles. The height of the input is
  // dropped.
  const float r = degrees * Mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return Vector3{v.x * c + v.z * s, 0, -v.x * s + v.z * c};
}

// The kick table of the duel or of every other mode.
std::span<const R::ShotAnim> ShotRows(bool penalty) {
  if (penalty) return R::shotAnimationsPenalty;
  return R::shotAnimations;
}

const R::ShotAnim& AnimRow(GameType type, int32_t& animId) {
  const std::span<const R::ShotAnim> rows = ShotRows(type == GameType::PenaltyKicks);
  // The clamp writes through the reference, so the caller's id is corrected too. ComputeShotData
  // passes its member and wants that; PerfectTouchTimes passes a copy to avoid it.
  animId = std::clamp(animId, 0, static_cast<int32_t>(rows.size()) - 1);
  return rows[static_cast<size_t>(animId)];
}

// Prefers the camera under the camera manager and falls back to the main one. The result can be
// null, which ComputeShotData checks before using it.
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


// Spot and goal are flattened to the ground first, so direction is purely horizontal even when the
// goal centre sits higher than the spot.
void PlayerShots::SetUpPlanes(Vector3 spot, const engine::Transform& goalCenter) {
  startPosition = Vector3{spot.x, 0, spot.z};
  const Vector3 g = goalCenter.position();
  direction = Vector3{g.x - spot.x, 0, g.z - spot.z}.normalized();
  // Raised by one ball radius: a ray meets this plane where the ball's centre would be when the
  // ball touches the grass.
  fieldPlane = engine::Plane(Vector3::up(), Vector3{0, R::kBallRadius, 0});
  // Faces from the goal back to the striker. Its normal is also what the sideways axis of the
  // curve is built from, so turning it round would flip the side to which shots bend.
  ballPlane = engine::Plane(-direction, startPosition);
  goalPlane = engine::Plane(goalCenter.forward(), g);
  // Centred on the goal: 3.534 to either side makes the width of 7.068, and the area rises 2.314
  // from the goal centre's height.
  goalArea = engine::Rect(g.x - 3.534f, g.y, 7.068f, 2.314f);
}

Vector3 PlayerShots::SpotPosition(const engine::Transform& goalCenter) {
  // Where this striker really stands: the spot with its offsets on it.
  if (shotStartPosition) return shotStartPosition->GetPosition(goalCenter, offsetAngle, playerId, offsetDistance);
  return startPosition;
}

void PlayerShots::ClampDirection(const engine::Transform& goalCenter, Vector3& dir, float& distanceMin,
                                 float& distanceMax, bool aiEnabled) {
  // The turned post lines apply to a player's shot with UseCorrection on. A computer's shot is
  // held to the plain post lines.
  ClampDirectionFrom(goalCenter, SpotPosition(goalCenter), currDistance, !aiEnabled && UseCorrection, dir,
                     distanceMin, distanceMax);
}

// Draws flat lines from q to a point just inside either post and pulls back a direction that
// leaves the wedge between them. The direction must be horizontal, since heights are dropped. The
// two distances are outputs: the nearest and the farthest of left post, right post and goal
// centre, which AimAtGoal uses to rate how far a shot has to travel.
void PlayerShots::ClampDirectionFrom(const engine::Transform& goalCenter, Vector3 q, Distance distance,
                                     bool turnPostLines, Vector3& dir, float& distanceMin, float& distanceMax) {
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
  // From a central spot the middle of the goal is nearer than both posts, so the centre has to
  // take part in the range as well.
  distanceMin = Mathf::Min(dC, distanceMin);
  distanceMax = Mathf::Max(dC, distanceMax);

  float maxErr = 0;
  switch (distance) {
    case Distance::Near: maxErr = R::shotMaxAngleErrorNear; break;
    case Distance::Mid: maxErr = R::shotMaxAngleErrorMid; break;
    case Distance::Far: maxErr = R::shotMaxAngleErrorFar; break;
    default: break;
  }
  // The lines turn by equal and opposite angles, so both sides of the wedge change alike. The
  // distances were taken before this and keep their values.
  if (turnPostLines) {
    vR = TurnAboutUp(vR, R::shotAngleTargetOffset);
    vL = TurnAboutUp(vL, -R::shotAngleTargetOffset);
  }
  // The vertical part of the cross product of dir and vR. Above zero, dir lies outside this post
  // and a positive turn brings it back to the line.
  const float kR = vR.x * dir.z - dir.x * vR.z;
  if (kR > 0) {
    const float theta = std::atan2(kR, vR.z * dir.z + vR.x * dir.x) * 57.29578f;
    // Turning by theta would put the shot exactly on the line; part of the miss is then given
    // back, half of it but at most maxErr. With maxErr 3, a miss of 10 degrees is turned by 7 and
    // stays 3 outside, and a miss of 4 is turned by 2.
    dir = TurnAboutUp(dir, theta + Mathf::Max(-maxErr, -0.5f * theta));
    return;
  }
  // The mirror case, where theta is negative: with maxErr 3, a theta of -10 gives a turn of -10 +
  // 3 = -7. The return above keeps a direction that was already turned from being tested again.
  const float kL = vL.x * dir.z - dir.x * vL.z;
  if (kL < 0) {
    const float theta = std::atan2(kL, dir.z * vL.z + vL.x * dir.x) * 57.29578f;
    dir = TurnAboutUp(dir, theta + Mathf::Min(maxErr, -0.5f * theta));
  }
}

// The height of `to` is ignored, so the ray runs level at the height of `from`. The ratio places
// the hit between the nearest and farthest goal distance: 21 in a range of 20 to 22 gives 0.5. The
// range is measured from the spot and the hit from `from`, so the ratio can fall outside 0 to 1.
// An empty range counts as 0.
PlayerShots::GoalAim PlayerShots::AimAtGoal(const engine::Transform& goalCenter, Vector3 from, Vector3 to,
                                            bool aiEnabled) {
  Vector3 dir = Vector3{to.x - from.x, 0, to.z - from.z}.normalized();
  float distanceMin = 0, distanceMax = 0;
  ClampDirection(goalCenter, dir, distanceMin, distanceMax, aiEnabled);
  const engine::Ray ray(from, dir);
  float distance = 0;
  goalPlane.Raycast(ray, distance);
  const float span = distanceMax - distanceMin;
  return GoalAim{ray, distance, span != 0 ? (distance - distanceMin) / span : 0};
}

// Shifts the aim point and the end point by one shared sideways error, so the gap between them
// that the curve must close is unchanged. Afterwards a near miss at post or bar may be pulled in.
// Here a is the signed sideways acceleration, and speedPct is 0 for the fastest shot.
void PlayerShots::ApplyErrorModel(GameplayManagerStateData& /*data*/, float ax, float y, float az, Vector3 g,
                                  float a, float speedPct, bool directShot, ShotData& shot) {
  // The order of the draws is part of the game: lateral, vertical, then the two sides.
  const float le = engine::Random::Range(0.368f, 0.52f);
  const float ve = engine::Random::Range(0.158f, 0.25f);
  const int32_t ls = engine::Random::Range(0, 100);
  const int32_t vs = engine::Random::Range(0, 100);

  float m = 1, postAssist = 0, barAssist = 0;
  // Outside 2 to 10 the tables have no entry: the error keeps its full size and neither assist
  // applies.
  if (ballAccuracy >= 2 && ballAccuracy <= 10) {
    const auto i = static_cast<size_t>(ballAccuracy - 2);
    m = kErrorScale[i];
    postAssist = kPostAssist[i];
    barAssist = kBarAssist[i];
  }
  // Speed percent is turned round so that 100 is the fastest shot. From 85 on, power costs
  // accuracy: at 90 the error grows by 1 + 0.0056 * 90 = 1.504.
  const float sp = 100 - speedPct;
  if (sp >= 85) m = m * (1 + 0.0056f * sp);
  if (GameplayManager::Services().PlayerLevel() >= 12) m = 1.03f * m;
  float lat = le * m, ver = ve * m;
  // A direct shot keeps its height exactly and strays 11 % more to the side. The vertical draws
  // above were made anyway, so the random sequence is the same for both kinds of shot.
  if (directShot) {
    lat = 1.11f * lat;
    ver = 0;
  }
  // Draws up to 49 go to the minus side and those from 50 to the plus side. The signs are kept in
  // the record next to the unscaled draws.
  shot.lateralSign = ls > 49 ? 1 : -1;
  shot.verticalSign = vs > 49 ? 1 : -1;
  shot.target = Vector3{ax + lat * static_cast<float>(shot.lateralSign), y + ver * static_cast<float>(shot.verticalSign), az};
  shot.finalTarget.x = g.x + lat * static_cast<float>(shot.lateralSign);
  shot.finalTarget.z = g.z;

  // Post bounds and curve allowance for the spot the striker is on. Spots 1 and 2 mirror each
  // other, with the tighter bound of 3.45 on opposite sides. Without a spot these defaults stay.
  float leftBound = 3.5f, rightBound = 3.5f, curveScale = 0.125f;
  switch (shotStartPosition ? shotStartPosition->index : -1) {
    case 0: leftBound = 3.57f, rightBound = 3.57f, curveScale = 0.1255f; break;
    case 1: leftBound = 3.45f, rightBound = 3.58f, curveScale = 0.117f; break;
    case 2: leftBound = 3.58f, rightBound = 3.45f, curveScale = 0.117f; break;
    default: break;
  }
  const float x = shot.finalTarget.x;
  const float ax2 = std::fabs(x);
  // Strictly outside the bound but within the assist. The comparison uses world x, so it takes the
  // goal to be centred on x = 0.
  const bool nearLeft = x < 0 && leftBound < ax2 && ax2 < leftBound + postAssist;
  const bool nearRight = x > 0 && rightBound < ax2 && ax2 < rightBound + postAssist;
  if (postAssist > 0 && (nearLeft || nearRight)) {
    const float curve = std::fabs(a) < 2 ? 0.0f : a;
    const float q = curveScale * std::fabs(Mathf::Clamp(curve, 0.0f, 7.0f));
    // The factor brings the end point to the bound less the curve allowance. For spot 0 with
    // assist 0.435 and no curve, x = 3.8 lies between 3.57 and 4.005, f is 3.57 / 3.8 and the shot
    // ends at 3.57. A curve of 4 takes off another 0.1255 * 4 = 0.502.
    const float f = ((x < 0 ? leftBound : rightBound) - q) / ax2;
    // Aim and end point are scaled by the same factor, so moving one without the other cannot send
    // the curved flight elsewhere.
    shot.target.x *= f;
    shot.finalTarget.x *= f;
  }
  // The bar height used by the assist is higher for fast shots. With assist 0.245, a slower shot
  // at 2.3 lies between 2.187 and 2.432 and is lowered to 2.187.
  const float h = sp >= 77 ? 2.285f : 2.187f;
  if (barAssist > 0 && h < shot.target.y && shot.target.y < h + barAssist && std::fabs(shot.finalTarget.x) < 4)
    shot.target.y = h;
  // Copied after the bar assist, so the end point takes the lowered height as well.
  shot.finalTarget.y = shot.target.y;
  shot.lateralError = le;
  shot.verticalError = ve;
}

// Reads the finished swipe and leaves the result in lastShot. If something it needs is missing it
// logs, returns false and leaves the previous shot in place. The player's own PlayerShots in the
// data may be a different object from this one: its striker gives the start point, and it gets the
// speed as well.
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
  // The ball may have moved while the finger did, so its place is looked up one swipe duration
  // ago. A result of exactly zero counts as no history, and then the present position is used.
  Vector3 P = ball->GetHistoryPositionInTime(touch.duration);
  if (!ball->physicsEnabled || P.ExactlyEquals(Vector3::zero())) P = ball->transform()->position();
  const Vector3 S = local->striker->transform()->position();

  // 4: the ball on screen.
  const Vector3 B = cam->WorldToScreenPoint(P);
  // The gap in pixels from where the finger went down to where the ball appears. It is used twice:
  // to line up the rays here and to measure the height in step 12.
  const float dX = B.x - touch.startPostion.x;
  const float dY = B.y - touch.startPostion.y;

  // 5: outside practice a fresh record of the shot's context, for a referee.
  MatchServices& services = GameplayManager::Services();
  // Stays null in practice, so the later writes to the referee record test it first.
  RefereeAdditionalData* record = nullptr;
  if (!data.isPractice) {
    record = &RefereeAdditionalData::LastRefereeAdditionalData;
    *record = RefereeAdditionalData{};
    record->gameType = static_cast<int32_t>(type);
    record->ballId = services.CurrentBallId();
    record->ballLevel = services.CurrentBallLevel();
    record->ballToStart = Vector3{dX, dY, 0};
  }

  // 6: the end ray, shifted by the gap between the ball and its screen ray on the ball plane.
  const engine::Ray ray0 = cam->ScreenPointToRay(Vector3{touch.startPostion.x + dX, touch.startPostion.y + dY, 0});
  engine::Ray ray1 = cam->ScreenPointToRay(Vector3{touch.endPosition.x, touch.endPosition.y, 0});
  float e0 = 0, e1 = 0;
  ballPlane.Raycast(ray0, e0);
  ballPlane.Raycast(ray1, e1);
  const Vector3 p0 = ray0.GetPoint(e0), p1 = ray1.GetPoint(e1);
  // Adding dX and dY makes ray0 pass through the ball's own screen point. If the ball lies on the
  // ball plane then p0 equals P and nothing shifts; otherwise the end ray is moved by the
  // difference, so the shot starts from the real ball.
  ray1.setDirection(p1 - (p0 - P) - ray1.origin());
  float dG1 = 0, dF = 0;
  goalPlane.Raycast(ray1, dG1);
  const bool meetsField = fieldPlane.Raycast(ray1, dF);
  // A low swipe meets the grass before the goal, so the nearer hit is taken. A ray that misses the
  // field is measured against the goal plane alone.
  const Vector3 D = ray1.GetPoint(meetsField ? Mathf::Min(dF, dG1) : dG1);
  lastDestination = D;
  if (record != nullptr) record->lastDestination = D;

  // 7: direction, clamped near the posts, and where it meets the goal plane.
  const GoalAim goalAim = AimAtGoal(*goalCenter, P, D, false);
  const float dG = goalAim.distance;
  const Vector3 G = goalAim.ray.GetPoint(dG);

  // 8: swipe speed ratio; a swipe of no duration counts as the fastest.
  float r = 1;
  if (touch.duration > 0) {
    // A swipe of 0.3 seconds scores 1. Example: 0.2 seconds, length 0.6 and no curl give 1.5 + 1.2
    // = 2.7, cut to 2.295 for being short; with a top of 9.54 the ratio is (2.295 - 0.73) / 8.81,
    // about 0.18.
    float s = 0.3f / touch.duration;
    // Length and curl count for quick swipes alone, so dragging slowly over a long way does not
    // make a hard shot.
    if (touch.duration < 0.3f) s = s + 2 * touch.length + 0.038f * std::fabs(touch.lateralInput);
    if (touch.length < 0.7f) s = 0.85f * s;
    const bool targets = type == GameType::Targets || (isMini && mini == MiniGameType::TargetShoting);
    float sMax = targets ? 9.5f : 9.54f;
    const float inches = InputUtils::screenInches();
    if (inches > 5) {
      // Larger screens need less for full power: at 13.77 inches the top falls from 9.54 to about
      // 5.16.
      sMax = sMax - 0.5f * (inches - 5);
    } else if (touch.duration > 0.3f) {
      // On a small screen a slow swipe scores below 1, so even with this smaller top its ratio
      // stays under 0.27 / 1.27, about 0.21.
      sMax = kSlowSwipeRatingTop;
    }
    // From about 20 inches on the range would close (22.5) and then turn
    // over; it never gets narrower than a small screen's slow-swipe range.
    sMax = Mathf::Max(sMax, kSlowSwipeRatingTop);
    r = (Mathf::Clamp(s, kSwipeRatingFloor, sMax) - kSwipeRatingFloor) / (sMax - kSwipeRatingFloor);
  }

  // 9-11: kick animation, distance ratio and flight time.
  PrepareAnim(data, -1, r);
  // Reads the animId that PrepareAnim has just set, so the two lines cannot change places. The row
  // feeds the flight times, exit angles and curve below.
  const R::ShotAnim& A = AnimRow(type, animId);
  float tMin = 0, tMax = 0;
  ShotsUtils::GetPerfectTouchSpeed(type, mini, currDistance, A, shotStartPosition ? shotStartPosition->index : 0,
                                   goalAim.ratio, ballPower, ballCurve, ballAccuracy, tMin, tMax, touch.lateralInput);
  // The ends are swapped on purpose: ratio 1 must give the shortest flight, tMin.
  const float T = Mathf::Lerp(tMax, tMin, r);
  // Runs the opposite way to the ratio: 0 is the fastest shot and 100 the slowest. With tMin 0.8,
  // tMax 1.6 and ratio 0.75, T is 1.0 and the percent is 25. Equal limits would divide by zero and
  // count as 0.
  speedPercent = tMax != tMin ? 100 * (T - tMin) / (tMax - tMin) : 0;

  // 12: height, measured from the ball's screen height unless the swipe began well above it.
  const float adjY = Mathf::Min(dY * InputUtils::screenToUnits(), 0.0f);
  if (record != nullptr) {
    record->adjustYval = adjY;
    record->screenToUnits = InputUtils::screenToUnits();
    record->screenInches = InputUtils::screenInches();
    record->screenSize = engine::Vector2{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  }
  // Subtracting dY measures the swipe from the ball instead of the finger. With the ball at y 150,
  // a start at 200 and an end at 480, 280 + 50 = 330 = 480 - 150. If the finger began 0.65 units
  // or more above the ball, the plain finger distance is kept.
  const float touchLength = (touch.endPosition.y - touch.startPostion.y) - (adjY > -0.65f ? dY : 0.0f);
  float H = ShotsUtils::GetShotHeight(type, currDistance, touchLength);
  // This move has a minimum height, so a short swipe cannot turn it into a ground shot.
  if (A.specialMove == R::specialMoves::panenka) H = Mathf::Max(1.3f, H);

  // 13: exit angle.
  float eMin = 0, eMax = 0;
  ShotsUtils::GetExitAngles(type, currDistance, A, H, eMin, eMax);
  // The fastest flight takes eMax and the slowest eMin, with a straight blend between them.
  const float exitAngle = Mathf::Lerp(eMax, eMin, Mathf::InverseLerp(tMin, tMax, T));

  // 14: curve, reduced for very curled fast swipes.
  const float L = ShotsUtils::GetLateralForce(ballCurve, type, A, touch.lateralInput, dG, T, currDistance);
  // The share of the curve that is taken away. It grows from 0 to 0.55 as the turned-round speed
  // goes from 70 to 85, and the ball's curve level wins some back: at full speed with curve 5 it
  // is 0.55 - 0.175 = 0.375.
  float red = 0;
  if (std::fabs(touch.lateralInput) > 40)
    red = Mathf::Max(0.0f, Mathf::Lerp(0, 0.55f, Mathf::Clamp01((100 - speedPercent - 70) / 15)) -
                               0.035f * static_cast<float>(ballCurve));
  // Dividing by the flight time twice makes an acceleration out of L, so the drift over the whole
  // flight is half of L before the reduction, whatever T is.
  const float a = T > 0 ? L / T / T * (1 - red) : 0;
  // The horizontal unit vector across the shot. Aim offset and lateral force both use it, so they
  // agree on which side is positive.
  const Vector3 n = Vector3::Cross(ballPlane.normal, Vector3::up()).normalized();
  const float c = 0.5f * a * T * T;
  // The aim is moved away from the end point by the drift c, half the acceleration times the time
  // squared. The curve then carries the ball back to G at time T.
  const float Ax = G.x - c * n.x, Az = G.z - c * n.z;

  // 15-16: direct shot and start.
  const float hD = GameplayManager::Services().DirectShotHeight(type);
  // A shot that rises less than the mode's threshold above the ball is flown level at the ball's
  // height, and takes longer by the slowdown. A threshold of 0 turns this off.
  const bool directShot = hD > 0 && H - P.y < hD;
  const float Y = directShot ? P.y : H;
  const float T2 = directShot ? T * (1 + R::directShotSlowdown) : T;
  // The flight starts at the striker's place raised by one radius, not at P, which served for
  // aiming.
  const Vector3 start = S + Vector3{0, R::kBallRadius, 0};

  // 17: aim and end point by mode.
  const Vector3 end{G.x, Y, G.z};
  ShotData shot;
  shot.finalTarget = end;
  shot.lateralSign = shot.verticalSign = 1;
  const bool raceRow = type == GameType::Targets || (isMini && mini == MiniGameType::TargetShoting);
  const bool crossbarRow = isMini && mini == MiniGameType::Crossbar;
  const bool boxRow = isMini && mini == MiniGameType::BoxTakedown;
  const bool luckyShot = services.LuckyShotChallengeOnGoing();
  if (raceRow || crossbarRow) {
    // Auto-aim looks at the targets where they will be when the ball arrives.
    const size_t fast = 1 - Mathf::InverseLerp(tMin, tMax, T2) > 0.8f ? 1 : 0;
    // The moment of arrival on the match clock: now, plus the run-up to the kick, plus the flight.
    // The row used is the fast kick above strength 0.8 and the slow one otherwise.
    const float arrival = R::shotAnimations[fast].impactTime + T2 + data.controller().GetMatchTime();
    const Vector3 o = raceRow ? services.TargetsAutoAimOffset(end, ballAccuracy, arrival)
                              : services.CrossbarAutoAimOffset(end, ballAccuracy, arrival);
    // The auto-aim offset goes on the aim point. The final target keeps the end point as swiped.
    shot.target = Vector3{Ax + o.x, Y + o.y, Az + o.z};
    if (raceRow && record != nullptr) record->autoAimOffset = o;
  } else if (boxRow || luckyShot) {
    // No error draws: the challenge flies the shot as swiped.
    shot.target = Vector3{Ax, Y, Az};
  } else {
    ApplyErrorModel(data, Ax, Y, Az, G, a, speedPercent, directShot, shot);
  }
  // Wind is added to both points alike, so the distance that the curve has to cover is not changed
  // by it.
  if (data.miniGameData.useWind && (raceRow || boxRow)) {
    const Vector3 w = ball->windDirection * (0.6f * ball->windAcceleration);
    shot.target += w;
    shot.finalTarget += w;
  }

  // 18: commit.
  lastShotTarget = shot.target;
  // Uses the percent from before the direct-shot slowdown, so the speed shown stays that of the
  // swipe. It is copied to the player's own object, which may not be this one.
  RealSpeed = GameplayManager::calculateSpeed(speedPercent, true, data);
  local->RealSpeed = RealSpeed;
  data.controller().ToggleTouchSpeed(true, true);
  if (luckyShot) services.ShowLuckyShotTouchSpeed(*local);
  shot.distance = currDistance;
  shot.positionIndex = shotStartPosition ? shotStartPosition->index : 0;
  shot.start = start;
  shot.lateralForce = n * a;
  shot.flyingTime = T2;
  shot.exitAngle = exitAngle;
  // Taken from T2, so a direct shot's slowdown lowers its strength. With limits 0.8 and 1.6, a
  // flight of 1.0 gives 0.75.
  shot.strength = 1 - Mathf::InverseLerp(tMin, tMax, T2);
  shot.directShot = directShot;
  shot.speed = RealSpeed;
  shot.ballInterpolationOffset = Vector3::zero();
  shot.willHitWall = 0;
  // Rows 0 and 1 are the plain slow and fast kicks; higher rows are special moves, as KickIndex
  // hands them out.
  shot.isSpecial = animId > 1;
  // Has to come before the lucky-shot block, which passes lastShot on as the record without the
  // extra wind.
  lastShot = shot;
  if (luckyShot) {
    // The challenge flies a second record that carries its own wind.
    const float sp = Mathf::Max(100 - speedPercent, 0.0f);
    const bool fastShot = sp >= 80;
    // A fast shot is exposed to 15 % less of the challenge's wind.
    const float windAcc = services.LuckyShotWindAcceleration() * (fastShot ? 0.85f : 1.0f);
    const Vector3 w = services.LuckyShotWindDir() * windAcc;
    // A copy, so the wind and the cleared error figures stay out of lastShot.
    ShotData withOffset = shot;
    withOffset.target = Vector3{Ax + w.x, Y + w.y, Az + w.z};
    withOffset.finalTarget = Vector3{G.x + w.x, Y + w.y, G.z + w.z};
    withOffset.willHitWall = 0;
    withOffset.lateralError = withOffset.verticalError = 0;
    withOffset.lateralSign = withOffset.verticalSign = 0;
    services.SetLuckyShotRecords(withOffset, lastShot, fastShot);
  }

  // 19: preset shots for testing.
  if (usefakeshot && shot.positionIndex >= 0 && shot.positionIndex <= 2) {
    // One row per spot, and in it target, lateral force and final target in that order. The range
    // check above keeps the index inside the table.
    const Vector3* presets[3][3] = {{&targetF0, &lateralForceF0, &finalTargetF0},
                                    {&targetF1, &lateralForceF1, &finalTargetF1},
                                    {&targetF2, &lateralForceF2, &finalTargetF2}};
    // Replaces the computed shot as a whole; fields not set here keep the values of a fresh
    // ShotData.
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

// Finds when the ball's centre will cross the wall's plane, moves the wall to where it will stand
// then, and tests a ball-sized sphere at that point. A wall that is missing or not shown gives
// false.
bool PlayerShots::CheckFutureWallCollsion(GameplayManagerStateData& data, Ball::BallPhysics& ball, Vector3 startPos,
                                          float delay) {
  WallManager* wall = data.wallManager.get();
  if (wall == nullptr || !wall->showWall || !wall->wallTransform) return false;
  engine::Transform* wt = wall->wallTransform.get();
  const Vector3 n = wt->rotation() * Vector3::forward();
  const engine::Plane plane(n, wt->position());
  const float d0 = plane.GetDistanceToPoint(startPos);
  const Vector3 v = ball.velocity, g = ball.constAccel;
  // Speed and acceleration along the wall's normal, from x and z alone: the wall is taken to be
  // upright, so height plays no part in the crossing time.
  const float vN = v.x * n.x + v.z * n.z;
  const float aN = g.x * n.x + g.z * n.z;
  float t;
  // With next to no acceleration the quadratic would divide by almost zero, so the straight-line
  // solution is used. A ball moving parallel to the wall does not cross it.
  if (std::fabs(aN) < 0.00001f) {
    if (vN == 0) return false;
    t = -d0 / vN;
  } else {
    // Solves d0 + vN * t + aN * t * t / 2 = 0. With d0 -9, vN 10 and aN -2, p is -5, the root is
    // of 25 - 9 = 16, and the crossings are at 1 and 9.
    const float p = vN / aN;
    const float disc = p * p - 2 * d0 / aN;
    // No real crossing: the ball never reaches the wall plane.
    if (disc < 0) return false;
    const float s = std::sqrt(disc);
    const float r1 = s - p, r2 = -p - s;
    // r2 is the earlier crossing. The later one is taken when the earlier lies in the past and the
    // later does not.
    t = (r2 < 0 && 0 <= r1) ? r1 : r2;
  }
  const Vector3 pb = ball.GetFuturePositionInTimeUnClamped(t);
  // A moving wall is tested where it will stand when the ball gets there,
  // then put back.
  engine::Transform* moving = wall->wall ? wall->wall->transform() : wt;
  const Vector3 now = moving->position();
  // The wall's place is asked for in match time: now plus input lag, the ball's time to the plane
  // and the caller's delay.
  if (wall->wall)
    moving->SetPosition(wall->wall->GetFutureWallWorldPosition(data.inputLag + t + data.controller().GetMatchTime() + delay));
  const float radius = R::kBallRadius * ball.transform()->localScale().x;
  const bool hit = engine::Physics::CheckSphere(pb, radius, ball.wallMask);
  // The sphere test needs the wall moved, so this comes after it. A return added in between would
  // leave the wall in its future place.
  moving->SetPosition(now);
  return hit;
}

void PlayerShots::PerfectTouchTimes(GameplayManagerStateData& data, float& tMin, float& tMax) {
  // A local copy, because AnimRow clamps its argument in place and a query for times must not
  // change the chosen kick.
  int32_t row = animId;
  const R::ShotAnim& A = AnimRow(data.gameType, row);
  tMin = tMax = 0;
  // Asks for distance ratio 1, the far end of the range, and no curl, so the limits do not depend
  // on a particular swipe.
  ShotsUtils::GetPerfectTouchSpeed(data.gameType, data.miniGameType, currDistance, A,
                                   shotStartPosition ? shotStartPosition->index : 0, 1, ballPower, ballCurve,
                                   ballAccuracy, tMin, tMax, 0);
}

float PlayerShots::GetMaxFlyingTime(GameplayManagerStateData& data) {
  float tMin, tMax;
  PerfectTouchTimes(data, tMin, tMax);
  return tMax;
}

float PlayerShots::GetMinFlyingTime(GameplayManagerStateData& data) {
  float tMin, tMax;
  PerfectTouchTimes(data, tMin, tMax);
  return tMin;
}

// ---- placement ----

namespace {

using Distance = PlayerShots::Distance;
using Stage::ShootPosition;
using Stage::ShootPositionsGroup;

// A ring longer than this is broken scene data; the walk stops there.
constexpr int32_t kMaxRingLength = 64;
// The wall's members taken into account; more are ignored.
constexpr size_t kMaxWallMembers = 5;

// The names become part of the scene tag that GroupsFor searches for, so they have to match the
// tags in the scene. An unknown value reads as Near.
const char* DistanceName(Distance d) {
  switch (d) {
    case Distance::Mid: return "Mid";
    case Distance::Far: return "Far";
    default: return "Near";
  }
}

// Looks the groups up by tag, for example "ShotStartPositionsMid", at each call. Tagged objects
// without a group component are skipped, so the list may be empty.
std::vector<ShootPositionsGroup*> GroupsFor(Distance d) {
  std::vector<ShootPositionsGroup*> groups;
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(std::string("ShotStartPositions") + DistanceName(d)))
    if (auto* g = go->GetComponent<ShootPositionsGroup>()) groups.push_back(g);
  return groups;
}

ShootPosition* FindInRing(const ShootPositionsGroup& group, int32_t index) {
  ShootPosition* p = group.head.get();
  // Ends at a gap in the links, when it is back at the head, or at the length limit. The limit
  // covers a loop that does not lead back to the head.
  for (int32_t n = 0; p != nullptr && n < kMaxRingLength; ++n) {
    if (p->index == index) return p;
    p = p->next.get();
    if (p == group.head.get()) break;
  }
  return nullptr;
}

bool IsMini(const GameplayManagerStateData& d, MiniGameType t) {
  return d.gameType == GameType::MiniGame && d.miniGameType == t;
}

bool IsShootingRace(const GameplayManagerStateData& d) {
  return d.gameType == GameType::Targets || IsMini(d, MiniGameType::TargetShoting);
}

// Returns null for an id outside the table, where AnimRow would clamp. Callers use it for ids that
// must be refused and not silently replaced.
const R::ShotAnim* RowAt(bool penalty, int32_t id) {
  const std::span<const R::ShotAnim> rows = ShotRows(penalty);
  if (id < 0 || static_cast<size_t>(id) >= rows.size()) return nullptr;
  return &rows[static_cast<size_t>(id)];
}

// The look flags come from the duel table in every mode.
bool FakesTheLook(int32_t animId) {
  const R::ShotAnim* look = RowAt(true, animId);
  return look != nullptr && look->fakeLook;
}

// An opponent's kick clip: a duel announces its special move, elsewhere it
// kicks from the side the local player does not.
void NameOpponentKick(std::string& animName, const R::ShotAnim& row, bool duel) {
  animName = row.name;
  if (duel) {
    GameplayManager::Services().OnKicksSpecialMovePrepared(static_cast<int32_t>(row.specialMove));
  } else if (GameplayManager::Services().ShotPosPreference() != 1) {
    animName += "_Reversed";
  }
}

}  // namespace

// The goalkeeper mini-game shares the duel's kick table, start distance and opponent handling, so
// both go through this one test.
bool PlayerShots::IsDuelLike(const GameplayManagerStateData& d) {
  return d.gameType == GameType::PenaltyKicks || IsMini(d, MiniGameType::Goalkeeper);
}

// Compares player ids, not objects. Without a local player in the data the striker counts as
// local.
bool PlayerShots::IsLocal(const GameplayManagerStateData& d) const {
  return d.playerShots ? d.playerShots->playerId == playerId : true;
}

AnimatorHandler* PlayerShots::Handler() const {
  return striker ? striker->GetComponentInChildren<AnimatorHandler>(true) : nullptr;
}

// The handler's master animator comes first; a model without one is driven through the first
// animator found. PlayState, SetAnimatorSpeed and AdvanceAnimator make the same choice.
engine::Animator* PlayerShots::ModelAnimator() const {
  if (AnimatorHandler* h = Handler())
    if (engine::Animator* a = h->MasterAnimator()) return a;
  return striker ? striker->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

LookAtShotPos* PlayerShots::HeadLook() const {
  return striker ? striker->GetComponentInChildren<LookAtShotPos>(true) : nullptr;
}

void PlayerShots::PlayState(const std::string& name, float normalizedTime) {
  if (AnimatorHandler* h = Handler(); h && h->MasterAnimator()) {
    h->PlayAnimation(name, 0, normalizedTime);
  } else if (engine::Animator* a = ModelAnimator()) {
    a->Play(name, 0, normalizedTime);
  }
}

void PlayerShots::SetAnimatorSpeed(float speed) {
  if (AnimatorHandler* h = Handler(); h && h->MasterAnimator()) {
    h->SetSpeed(speed);
  } else if (engine::Animator* a = ModelAnimator()) {
    a->SetSpeed(speed);
  }
}

// A step of no time, used after a change of state so that the new state is in effect without
// waiting for a frame. PlayShot does this before it reads the clip's length.
void PlayerShots::AdvanceAnimator() {
  if (AnimatorHandler* h = Handler(); h && h->MasterAnimator()) {
    h->RequestUpdate(0);
  } else if (engine::Animator* a = ModelAnimator()) {
    a->Update(0);
  }
}

// Callers divide by this, so a missing animator or a speed of zero reads as normal speed.
float PlayerShots::AnimatorSpeed() const {
  engine::Animator* a = ModelAnimator();
  return a != nullptr && a->speed() != 0 ? a->speed() : 1.0f;
}

void PlayerShots::OnStartGame(GameplayManagerStateData& data) {
  matchData_ = &data;
  // Cleared before ResetStartPosition runs, which would otherwise keep the old spot number.
  // Distance and direction are set in between because it reads both.
  shotStartPosition = nullptr;
  NeedToMove = 0;
  AINeedToMove = 0;
  const bool duel = IsDuelLike(data);
  if (data.useWall) {
    currDistance = duel ? Distance::Mid : startDistance;
    // Its own generator from the match seed, so both devices pick the same way.
    MatchRandom seeded(data.randomSeed);
    // Draws of 51 and more start at the head of the ring and walk forward, the rest start at the
    // tail.
    moveDirection = seeded.Next(0, 100) > 50;
  } else {
    // The lucky-shot game keeps the distance that is already set.
    if (!IsMini(data, MiniGameType::LuckyShot)) currDistance = duel ? Distance::Mid : startDistance;
    // Outside duels player 0 walks forward and others backward, so two players normally start at
    // opposite ends of the ring.
    moveDirection = duel || playerId == 0;
  }
  movesCounter = 0;
  ResetStartPosition(data);
  if (shotStartPosition) shotStartPosition->PlacePlayer(data, playerId, offsetAngle, offsetDistance);
  // The indicator belongs to the opponent's striker, so other objects do not look for it.
  if (data.otherPlayerShots.get() == this && striker) {
    engine::Transform* t = striker->transform()->Find("RedBlueIndicator");
    redBlueIndicator = t != nullptr ? t->GetComponent<engine::ParticleSystem>() : nullptr;
  }
  if (striker) striker->SetActive(data.gameType == GameType::PenaltyKicks || data.useStriker);
}

// Works in two ways. With a spot in hand it finds the same spot number among the groups of the
// current distance. With none it picks a group for the mode and enters it at one end. If nothing
// fits, the spot ends up null, and callers test for that.
void PlayerShots::ResetStartPosition(GameplayManagerStateData& data) {
  matchData_ = &data;
  // These two games begin from the group again at each reset, walking forward, so a previous spot
  // must not be carried over.
  if (IsMini(data, MiniGameType::Trickshots) || IsMini(data, MiniGameType::BoxTakedown)) {
    shotStartPosition = nullptr;
    moveDirection = true;
  }
  const std::vector<ShootPositionsGroup*> groups = GroupsFor(currDistance);
  if (shotStartPosition && shotStartPosition->index != -1) {
    // Same spot number at the (new) distance.
    const int32_t keep = shotStartPosition->index;
    // Cleared first so that a failed search leaves no spot from the old distance behind.
    shotStartPosition = nullptr;
    for (ShootPositionsGroup* g : groups) {
      // Duel groups and target groups are not interchangeable, even if both hold the wanted
      // number.
      if (g->gameType == GameType::PenaltyKicks && data.gameType == GameType::Targets) continue;
      if (g->gameType == GameType::Targets && data.gameType == GameType::PenaltyKicks) continue;
      if (ShootPosition* p = FindInRing(*g, keep)) {
        shotStartPosition = p;
        return;
      }
    }
    return;
  }
  ShootPositionsGroup* group = nullptr;
  for (ShootPositionsGroup* g : groups) {
    // Remembers the group before testing it, so when none matches the mode the last one found is
    // used.
    group = g;
    if (g->gameType == data.gameType ||
        (g->gameType == GameType::PenaltyKicks && IsMini(data, MiniGameType::Goalkeeper)))
      break;
  }
  if (group == nullptr) {
    shotStartPosition = nullptr;
    return;
  }
  // The positioning setting counts in these modes; others use Normal, which takes the head when
  // walking forward and the tail when walking back.
  const bool positioned =
      (data.gameType == GameType::PenaltyKicks && !GameplayManager::Services().InKeeperOrShootingTutorial()) ||
      IsMini(data, MiniGameType::LuckyShot) || IsMini(data, MiniGameType::Trickshots);
  const PositioningType type = positioned ? data.positioningType : PositioningType::Normal;
  ShootPosition* head = group->head.get();
  switch (type) {
    case PositioningType::Left:
      shotStartPosition = group->head;
      moveDirection = true;
      break;
    case PositioningType::Right:
      shotStartPosition = group->tail;
      moveDirection = false;
      break;
    case PositioningType::MiddleLeft:
      // Both middle settings start on the second spot and differ in the direction of the next
      // step.
      shotStartPosition = head ? head->next : nullptr;
      moveDirection = false;
      break;
    case PositioningType::MiddleRight:
      shotStartPosition = head ? head->next : nullptr;
      moveDirection = true;
      break;
    default:
      shotStartPosition = moveDirection ? group->head : group->tail;
      break;
  }
}

void PlayerShots::PrepareNewShot() {
  // Does nothing until a call that takes the match data has stored it.
  if (matchData_ != nullptr) PrepareNewShot(*matchData_);
}

// Without a goal or spot it returns early and the planes of the previous shot stay. Otherwise it
// must run after the spot has changed and before PlaceStriker, which reads startPosition and
// direction.
void PlayerShots::PrepareNewShot(GameplayManagerStateData& data) {
  matchData_ = &data;
  engine::Transform* goal = data.goalCenter.get();
  if (goal == nullptr || !shotStartPosition) return;
  const Vector3 q = shotStartPosition->GetPosition(*goal, offsetAngle, playerId, offsetDistance);
  // A trick is chosen anew for each shot; 0 means a plain kick to KickIndex.
  trickIndex = 0;
  // Saved before SetUpPlanes overwrites it.
  prevStartPosition = startPosition;
  SetUpPlanes(q, *goal);
  const Vector3 field = data.fieldCenter ? data.fieldCenter->position() : Vector3::zero();
  // Replaces the plane SetUpPlanes put at height 0, so that a pitch lying higher or lower is still
  // met at ball-centre height.
  fieldPlane = engine::Plane(Vector3::up(), field + Vector3{0, R::kBallRadius, 0});
}

void PlayerShots::PlaceStriker(bool isPlayer, GameplayManagerStateData& data, bool resetHeadPos) {
  matchData_ = &data;
  const bool duel = IsDuelLike(data);
  if (striker) {
    striker->transform()->SetPositionAndRotation(startPosition, engine::Quaternion::LookRotation(direction));
    GameplayManager::Services().TargetsOnPlayerPositionChanged();
    float scale = 0.9f;
    if (duel && !isPlayer) {
      // In a duel the opponent is drawn larger than the usual 0.9, and on spot 0 by another 1 %:
      // 1.131 * 1.01 is about 1.142.
      scale = 1.131f;
      const int32_t spot = shotStartPosition ? shotStartPosition->index : -1;
      if (spot == 0) scale *= 1.01f;
      if (resetHeadPos)
        if (LookAtShotPos* look = HeadLook()) {
          if (spot == 2) look->SetShotPos(Vector3{-1.85f, 1, 0}, true);
          if (spot == 1) look->SetShotPos(Vector3{-0.25f, 1, 0}, true);
          if (spot == 0) look->SetShotPos(Vector3{-0.8f, 1, 0}, true);
        }
    }
    striker->transform()->SetLocalScale(Vector3{scale, scale, scale});
  }
  // The side preference mirrors the player's idle pose. Outside duels the opponent takes the other
  // version, so the two face opposite ways; in a duel the opponent keeps the plain one.
  const bool reversedSide = GameplayManager::Services().ShotPosPreference() == 1;
  std::string idle = "Idle";
  if (isPlayer) {
    if (reversedSide) idle = "Idle_Reversed";
  } else if (!duel && !reversedSide) {
    idle = "Idle_Reversed";
  }
  PlayState(idle, 0);
  AdvanceAnimator();
  if (!isPlayer) {
    StopIndicatorMovement();
    // Outside duels the opponent's move ends here, so the weather is not told of it.
    if (!duel) return;
  } else if (!IsMini(data, MiniGameType::BoxTakedown)) {
    GameplayManager::Services().HideIngamePointsNotice();
  }
  GameplayManager::Services().WeatherOnPlayerPositionChanged(striker ? striker->transform()->position() : startPosition,
                                                             isPlayer);
}

void PlayerShots::LeaveSpot() {
  // Frees the place but keeps the pointer, so callers can still read which spot it was.
  if (shotStartPosition) shotStartPosition->RemovePlayer(playerId);
}

// Moves one spot along the ring and, after hitsToMove steps, on to the next distance. With
// hitsToMove 0 the distance stays. Nothing happens without a current spot.
void PlayerShots::StepSpot(GameplayManagerStateData& data, bool canChangeDistance, int32_t hitsToMove) {
  ShootPosition* old = shotStartPosition.get();
  if (old == nullptr) return;
  shotStartPosition = moveDirection ? old->next : old->prev;
  if (canChangeDistance) {
    ++movesCounter;
    if (hitsToMove > 0 && movesCounter == hitsToMove) {
      movesCounter = 0;
      // Wraps round after three distances. ResetStartPosition then looks up the number of the spot
      // just stepped to, not of the one left behind.
      currDistance = static_cast<Distance>((static_cast<int32_t>(currDistance) + 1) % 3);
      ResetStartPosition(data);
    }
  }
  // Leaves before entering: on a ring with a single spot both are the same, and the other order
  // would take the player off again.
  old->RemovePlayer(playerId);
  if (shotStartPosition) shotStartPosition->PlacePlayer(data, playerId, offsetAngle, offsetDistance);
}

void PlayerShots::MoveToNextPosition(GameplayManagerStateData& data, bool canChangeDistance) {
  matchData_ = &data;
  MatchServices& services = GameplayManager::Services();
  const bool local = IsLocal(data);
  if (data.useWall && IsShootingRace(data) && !data.isPractice) {
    // Far is the last distance in wall mode: 0 stops StepSpot from moving on.
    const int32_t h = currDistance == Distance::Far ? 0 : R::hitsToMoveDiastInWallMode;
    // With a bot or a single player both strikers are moved on this device, each by its own
    // counter: NeedToMove for the player and AINeedToMove for the opponent.
    if (data.aiEnabled || data.isSinglePlayer) {
      if (local) {
        if (NeedToMove > 0) {
          --NeedToMove;
          StepSpot(data, canChangeDistance, h);
          if (services.BotEnabled() || data.isSinglePlayer) services.ShowWallForBotMpMatch();
        }
      } else if (AINeedToMove > 0) {
        --AINeedToMove;
        StepSpot(data, canChangeDistance, h);
      }
    } else if (local) {
      if (NeedToMove >= 1) {
        --NeedToMove;
        StepSpot(data, canChangeDistance, h);
        // Called after the step, so the walls are set up for the new spot.
        services.SetupServerWalls();
      }
    } else {
      if (NeedToMove >= 1) StepSpot(data, canChangeDistance, h);
      // The remote opponent stands where the local striker stands.
      PlayerShots* me = data.playerShots.get();
      if (me != nullptr && !me->startPosition.ExactlyEquals(startPosition)) {
        // Held on to because the next lines overwrite the pointer, and the old place still has to
        // be freed afterwards.
        ShootPosition* old = shotStartPosition.get();
        shotStartPosition = me->shotStartPosition;
        currDistance = me->currDistance;
        ResetStartPosition(data);
        if (old) old->RemovePlayer(playerId);
        if (shotStartPosition) shotStartPosition->PlacePlayer(data, playerId, offsetAngle, offsetDistance);
      }
    }
  } else if (IsMini(data, MiniGameType::BoxTakedown)) {
    // This game has no walk along the ring; the reset puts it back on a spot from its group.
    ResetStartPosition(data);
  } else {
    // Far has no entry and keeps 0, so the distance stops changing there.
    int32_t h = 0;
    if (currDistance == Distance::Near) h = R::hitsToMoveNear;
    if (currDistance == Distance::Mid) h = R::hitsToMoveMid;
    StepSpot(data, canChangeDistance, h);
    const bool showWall = data.isPractice ? services.PracticeBarrierSwitchOn()
                                          : data.gameType == GameType::MiniGame && data.miniGameData.useWall;
    if (showWall && data.wallManager) data.wallManager->ShowWall();
  }
  if (LookAtShotPos* look = HeadLook()) look->RequestReset();
  services.OnIngameSetupNewShot();
  const PlayerShots* me = data.playerShots.get();
  // Reports the local player's spot even when the opponent has moved, with -1 for no spot.
  onStrikerShotReady(me && me->shotStartPosition ? me->shotStartPosition->index : -1);
}

void PlayerShots::MoveToNextDistance(GameplayManagerStateData& data) {
  matchData_ = &data;
  currDistance = static_cast<Distance>((static_cast<int32_t>(currDistance) + 1) % 3);
  // Must come before the reset, which replaces the pointer to the spot being left.
  LeaveSpot();
  ResetStartPosition(data);
  if (shotStartPosition) shotStartPosition->PlacePlayer(data, playerId, offsetAngle, offsetDistance);
  if (data.isPractice) GameplayManager::Services().ShowWallAtBlock(engine::Random::Range(0, 3));
}

void PlayerShots::MoveToSpecificDistance(GameplayManagerStateData& data, Distance distance, bool forced) {
  matchData_ = &data;
  currDistance = distance;
  // Without forced, the new distance is merely stored; spot and planes stay until a later reset.
  if (forced) {
    ResetStartPosition(data);
    PrepareNewShot(data);
  }
}

void PlayerShots::SetNewBarrierForPractice() {
  GameplayManager::Services().ShowWallAtBlock(engine::Random::Range(0, 3));
}

// ---- kick animation ----

int32_t PlayerShots::KickIndex(const GameplayManagerStateData& data, bool fast) const {
  const bool special = data.useSpecialMove || data.miniGameData.minigameType == MiniGameType::Goalkeeper;
  // Trick 1 is row 2, because rows 0 and 1 hold the plain kicks. Where special moves are not
  // allowed a chosen trick is ignored and the kick goes by speed.
  if (trickIndex > 0 && special) return trickIndex + 1;
  return fast ? 1 : 0;
}

void PlayerShots::HeadLookAt(GameplayManagerStateData& data, bool redBlueDraw) {
  // The look flags come from the duel table in every mode.
  const R::ShotAnim* look = RowAt(true, animId);
  LookAtShotPos* head = HeadLook();
  if (look == nullptr || head == nullptr || !look->lookAtTarget) return;
  const bool duel = IsDuelLike(data);
  // In a duel the head follows the aim point, which is not where a curved ball ends. Outside
  // duels, and for direct shots, it follows the real end point.
  head->SetShotPos(!duel || lastShot.directShot ? lastShot.finalTarget : lastShot.target, false);
  bool reversed = false;
  if (redBlueDraw && IsMini(data, MiniGameType::Goalkeeper)) {
    const RedBlueConfig& rb = data.miniGameData.redBlueConfig;
    // In the keeper game the look is turned round about half the time, and not at all if blue is
    // certain. The number is drawn for this game alone, so other modes do not use one up here.
    if (engine::Random::value() > 0.5f && rb.blueChance < 1) reversed = rb.useRedBlue;
  }
  head->reversed = reversed || look->fakeLook;
}

// Negative arguments are requests: a negative speed takes the last shot's strength, and a negative
// id lets KickIndex choose, with the fast kick above 0.8. An id outside the table is stored but
// leaves the clip name as it was.
void PlayerShots::PrepareAnim(GameplayManagerStateData& data, int32_t id, float speed) {
  matchData_ = &data;
  if (speed < 0) speed = lastShot.strength;
  if (id < 0) id = KickIndex(data, speed > 0.8f);
  const bool duel = IsDuelLike(data);
  const bool local = IsLocal(data);
  const bool reversedSide = GameplayManager::Services().ShotPosPreference() == 1;
  if (const R::ShotAnim* row = RowAt(duel, id)) {
    animName = row->name;
    if (duel) {
      GameplayManager::Services().OnKicksSpecialMovePrepared(static_cast<int32_t>(row->specialMove));
      if (local && reversedSide) animName += "_Reversed";
    } else if (reversedSide == local) {
      // Outside duels the player is mirrored when the preference is 1 and the opponent when it is
      // not, so the two kick from opposite sides.
      animName += "_Reversed";
    }
  }
  animId = id;
  // The opponent's head shows the aim; the player's own head moves only for a kick that fakes its
  // look.
  if (!local || FakesTheLook(animId)) HeadLookAt(data, true);
  lastShot.isSpecial = animId > 1;
}

void PlayerShots::PrepareAnimBot(GameplayManagerStateData& data, float strength, Vector3 /*finalTarget*/) {
  matchData_ = &data;
  // Uses the same 0.8 threshold as the player's kicks, so equal strength gives the same row.
  const int32_t id = KickIndex(data, strength > 0.8f);
  const bool duel = IsDuelLike(data);
  if (const R::ShotAnim* row = RowAt(duel, id)) NameOpponentKick(animName, *row, duel);
  animId = id;
}

bool PlayerShots::PrepareAnimFromNetwork(GameplayManagerStateData& data, int32_t id) {
  matchData_ = &data;
  const bool duel = IsDuelLike(data);
  // Looked up before the name or id is touched, so a refused id leaves the earlier kick as it was.
  const R::ShotAnim* row = RowAt(duel, id);
  if (row == nullptr) {
    engine::Debug::LogError("PlayerShots: the opponent's kick animation " + std::to_string(id) +
                            " is not in the table; shot dropped");
    return false;
  }
  NameOpponentKick(animName, *row, duel);
  animId = id;
  if (!IsLocal(data) || FakesTheLook(animId)) HeadLookAt(data, false);
  return true;
}

void PlayerShots::ComputeHeadDirectionBot(GameplayManagerStateData& data) { HeadLookAt(data, true); }

// Starts the kick clip and returns the time until the ball is struck. In a duel the row's own
// speed holds and both time arguments are ignored. Otherwise the clip is stretched to fit the
// delay. A missing row gives 0 and plays nothing.
float PlayerShots::PlayShot(GameplayManagerStateData& data, float extraDelay, float startTime) {
  matchData_ = &data;
  const bool duel = IsDuelLike(data);
  const R::ShotAnim* row = RowAt(duel, animId);
  if (row == nullptr) {
    engine::Debug::LogError("PlayerShots: no kick animation " + std::to_string(animId));
    return 0;
  }
  const float impact = row->impactTime;
  float speed = row->animationSpeed;
  if (!duel) {
    // Stretches the run-up over the time that is left. With impact at 0.6 and a delay of 0.3 the
    // speed is 0.6 / 0.9, and the result below is 0.9 again. Starting 0.2 late without a delay
    // would need 0.6 / 0.4 = 1.5, which is too fast.
    speed = impact / (impact + extraDelay - startTime);
    // Written as a negated range so that a zero or negative time left, which gives an infinite or
    // negative speed, also ends up in this branch.
    if (!(speed > 0 && speed < 1.2f)) {
      // Too late to stretch the kick: normal speed, entered part-way.
      SetAnimatorSpeed(1);
      // Played once from the start so that the state info below describes this clip; its length is
      // needed to turn seconds into a fraction.
      PlayState(animName, 0);
      AdvanceAnimator();
      engine::Animator* a = ModelAnimator();
      const float length = a != nullptr ? a->GetCurrentAnimatorStateInfo(0).length : 0;
      // Starting 0.2 seconds into a clip of 2 seconds is a fraction of 0.1. The minimum keeps a
      // late start from going past the end.
      PlayState(animName, length > 0 ? Mathf::Min(startTime, length) / length : 0);
      AdvanceAnimator();
      return (impact - startTime) / AnimatorSpeed();
    }
  }
  SetAnimatorSpeed(speed);
  PlayState(animName, 0);
  AdvanceAnimator();
  return impact / AnimatorSpeed();
}

void PlayerShots::PlayShotStartAnim() {
  const bool local = matchData_ == nullptr || IsLocal(*matchData_);
  const bool reversedSide = GameplayManager::Services().ShotPosPreference() == 1;
  // The same mirror rule as the kick itself, so the start pose and the clip that follows use the
  // same side.
  PlayState(local == reversedSide ? "Shot_Start_Reversed" : "Shot_Start", 0);
}

float PlayerShots::PlayShotTutorial() {
  // Uses the duel table whatever the mode, so an id from the longer or shorter general table has
  // to be checked here.
  const R::ShotAnim* row = RowAt(true, animId);
  if (row == nullptr) return 0;
  SetAnimatorSpeed(row->animationSpeed);
  PlayState(animName, 0);
  AdvanceAnimator();
  return row->impactTime / AnimatorSpeed();
}

float PlayerShots::GetShotDurationFK() const {
  const R::ShotAnim* row = RowAt(true, animId);
  // Uses the speed from the row and not the animator's, so the answer does not depend on what is
  // playing now.
  return row != nullptr ? row->impactTime / row->animationSpeed : 0;
}

float PlayerShots::GetAnimDelay(GameplayManagerStateData& /*data*/) { return 0.233f / AnimatorSpeed(); }

void PlayerShots::SetAnimSwipeSpeed(float speed) {
  if (AnimatorHandler* h = Handler(); h && h->MasterAnimator()) {
    h->SetBoolParameter("IsWeak", speed < 10);
  } else if (engine::Animator* a = ModelAnimator()) {
    a->SetBool("IsWeak", speed < 10);
  }
}

// ---- keeper mini-game indicator ----

engine::Routine PlayerShots::ShowRedBlueIndicator() {
  co_await engine::NextFrame{};
  while (GameplayManager::Services().IngameCountdownRunning()) co_await engine::NextFrame{};
  // Ends an earlier follower first, because its handle is overwritten when the new one starts.
  StopIndicatorMovement();
  const float draw = engine::Random::value();
  const float blueChance = matchData_ != nullptr ? matchData_->miniGameData.redBlueConfig.blueChance : 0;
  // With a blue chance of 0.3, draws below 0.3 give 0 for blue and the rest give 1 for red.
  // Without match data the chance is 0 and the result is red.
  redBlueColor = draw >= blueChance ? 1 : 0;
  if (engine::ParticleSystem* ps = redBlueIndicator.get()) {
    ps->SetStartColor(redBlueColor == 1 ? engine::Color(0.82f, 0.09f, 0.12f, 1) : engine::Color(0, 0.27f, 1, 1));
    ps->gameObject()->SetActive(true);
    ps->Play();
    MoveIndicator = StartRoutine(MoveIndicatorRoutine());
  }
}

engine::Routine PlayerShots::MoveIndicatorRoutine() {
  engine::Ref<engine::ParticleSystem> indicator = redBlueIndicator;
  if (!indicator) co_return;
  engine::Transform* parent = indicator->transform()->parent();
  // The joint is looked for under the indicator's own parent, so both have to hang from the same
  // striker.
  engine::Ref<engine::Transform> head = parent != nullptr ? parent->Find("HeadJoint") : nullptr;
  if (!head) co_return;
  // Both references are tested each frame, so the routine ends by itself if the model goes away.
  while (indicator && head) {
    indicator->transform()->SetPosition(head->position() + Vector3{0, 0.7f, 0});
    co_await engine::NextFrame{};
  }
}

void PlayerShots::StopIndicatorMovement() {
  if (engine::ParticleSystem* ps = redBlueIndicator.get()) {
    ps->gameObject()->SetActive(false);
    ps->Stop();
  }
  if (MoveIndicator.valid()) StopRoutine(MoveIndicator);
  // Cleared so that a second stop has no handle left to act on.
  MoveIndicator = {};
}

// ---- shots from elsewhere ----

bool PlayerShots::SetupLastShotFromNetwork(GameplayManagerStateData& data, const protocol::shot_taken& st) {
  matchData_ = &data;
  // The id comes from the other device: refuse it before anything moves.
  if (RowAt(IsDuelLike(data), st.animation_id()) == nullptr) {
    engine::Debug::LogError("PlayerShots: received shot with kick animation " + std::to_string(st.animation_id()) +
                            " outside the table; shot dropped");
    return false;
  }
  const Distance d = R::ConvertDistance(st.distance());
  // A spot that already matches is left alone, so placing and plane building are done just when
  // the message names another one.
  if (d != currDistance || !shotStartPosition || st.position_index() != shotStartPosition->index) {
    // Frees the old place while the pointer still leads to it; the next lines drop it.
    LeaveSpot();
    currDistance = d;
    shotStartPosition = nullptr;
    for (ShootPositionsGroup* g : GroupsFor(d)) {
      // The group's mode must match exactly here, with no fallback to another group as in
      // ResetStartPosition.
      if (g->gameType != data.gameType) continue;
      if (ShootPosition* p = FindInRing(*g, st.position_index())) {
        shotStartPosition = p;
        break;
      }
    }
    if (shotStartPosition) {
      shotStartPosition->PlacePlayer(data, playerId, offsetAngle, offsetDistance);
      // Also updates startPosition, which the offset from the nominal spot is measured with
      // further down.
      PrepareNewShot(data);
    }
  }
  RealSpeed = st.speed();
  if (data.otherPlayerShots) data.otherPlayerShots->RealSpeed = st.speed();

  ShotData shot;
  shot.distance = currDistance;
  // If the spot is not in this scene the sender's number is still recorded.
  shot.positionIndex = shotStartPosition ? shotStartPosition->index : st.position_index();
  shot.start = R::ToVector3(st.start());
  shot.target = R::ToVector3(st.target());
  shot.lateralForce = R::ToVector3(st.lateral_force());
  shot.finalTarget = R::ToVector3(st.final_target());
  shot.flyingTime = static_cast<float>(st.flyingtime());
  shot.exitAngle = static_cast<float>(st.exitangle());
  shot.strength = static_cast<float>(st.strength());
  shot.directShot = st.directshot();
  shot.speed = RealSpeed;
  // How far this striker stands from the nominal spot.
  if (shotStartPosition && data.goalCenter)
    shot.ballInterpolationOffset = startPosition - shotStartPosition->GetPosition(*data.goalCenter, 0, playerId, 0);
  shot.willHitWall = st.compute_hit_wall();
  shot.isSpecial = st.animation_id() > 1;
  lastShot = shot;
  return true;
}

// Treats the input as an endless line: a plane behind the point is found too, with a negative t.
// On failure the result is zero.
bool PlayerShots::LinePlaneIntersection(Vector3& intersection, Vector3 linePoint, Vector3 lineVec,
                                        Vector3 planeNormal, Vector3 planePoint) {
  intersection = Vector3::zero();
  const float d = Vector3::Dot(lineVec, planeNormal);
  // For unit vectors this means an angle to the plane of less than about 3 degrees, where the
  // crossing would be very far off or undefined.
  if (std::fabs(d) <= 0.05f) return false;
  const float t = Vector3::Dot(planePoint - linePoint, planeNormal) / d;
  intersection = linePoint + lineVec * t;
  return true;
}

PlayerShots::BallStats PlayerShots::BotBallStats(const GameplayManagerStateData& data) const {
  if (const PlayerAI* bot = data.otherPlayerAI.get())
    return BallStats{bot->powerBallStat, bot->curveBallStat, bot->accuracyBallStat};
  return BallStats{ballPower, ballCurve, ballAccuracy};
}

float PlayerShots::GetFlyingTime(GameplayManagerStateData& data, Vector3 S, Vector3 target, float strength,
                                 float lateralInput, float /*ballPowerStat*/, Vector3& lateralForce, float& exitAngle,
                                 bool& directShot, Vector3& shotTarget, Vector3& finalTarget) {
  // The computer's version of the swipe calculation: strength takes the place of the speed ratio,
  // and the results go out through the references. The shot's height comes from lastDestination,
  // so the caller must set that first, and animId must already name the kick.
  const bool penalty =
      data.gameType == GameType::PenaltyKicks || data.miniGameData.minigameType == MiniGameType::Goalkeeper;
  const R::ShotAnim* row = RowAt(penalty, animId);
  engine::Transform* goal = data.goalCenter.get();
  if (row == nullptr || goal == nullptr) {
    engine::Debug::LogError("PlayerShots: no kick row or goal for the bot's shot");
    // Every output gets a value before the early return, so the caller can still build a straight
    // shot from the target.
    lateralForce = Vector3::zero();
    exitAngle = 0;
    directShot = false;
    shotTarget = finalTarget = target;
    return 0;
  }
  const GoalAim goalAim = AimAtGoal(*goal, S, target, true);
  const engine::Ray& ray = goalAim.ray;
  const float dG = goalAim.distance;
  const float ratio = goalAim.ratio;
  const BallStats stats = BotBallStats(data);
  float tMin = 0, tMax = 0;
  ShotsUtils::GetPerfectTouchSpeed(data.gameType, data.miniGameType, currDistance, *row,
                                   shotStartPosition ? shotStartPosition->index : 0, ratio, stats.power, stats.curve,
                                   stats.accuracy, tMin, tMax, 0);
  // Strength 1 gives the shortest flight and 0 the longest; values outside are clamped.
  const float T0 = Mathf::Lerp(tMin, tMax, 1 - Mathf::Clamp01(strength));
  speedPercent = tMax != tMin ? 100 * (T0 - tMin) / (tMax - tMin) : 0;
  const float L = ShotsUtils::GetLateralForce(stats.curve, data.gameType, *row, R::lateralInputPower * lateralInput,
                                              dG, T0, currDistance);
  // The curved path is longer than the straight one.
  const float bend = 0.5f * L * T0 * T0;
  // Treats the curved path as two straight legs that meet at the bend. With distance 20 and bend 2
  // the factor is 2 * sqrt(4 + 100) / 20, about 1.02, so a flight of 1.0 becomes 1.02. The clamp
  // then holds it to the kick's limits.
  float T = dG > 0 ? 2 * std::sqrt(bend * bend + 0.25f * dG * dG) / dG * T0 : T0;
  T = Mathf::Clamp(T, tMin, tMax);
  const Vector3 n = Vector3::Cross(ballPlane.normal, Vector3::up()).normalized();
  Vector3 E = ray.GetPoint(dG);
  // The aim is offset against the curve, using the time after the clamp because that is how long
  // the force acts.
  Vector3 aim = E - n * (0.5f * L * T * T);
  float eMin = 0, eMax = 0;
  ShotsUtils::GetExitAngles(data.gameType, currDistance, *row, lastDestination.y, eMin, eMax);
  exitAngle = Mathf::Lerp(eMax, eMin, Mathf::InverseLerp(tMin, tMax, T));
  aim.y = E.y = lastDestination.y;
  directShot = false;
  const float hD = GameplayManager::Services().DirectShotHeight(data.gameType);
  if (hD > 0 && hD > lastDestination.y - S.y) {
    directShot = true;
    aim.y = E.y = S.y;
    // Applied after the clamp, so a direct shot may take longer than tMax.
    T = T * (1 + R::directShotSlowdown);
  }
  lateralForce = n * L;
  shotTarget = aim;
  finalTarget = E;
  return T;
}

// Builds the computer's shot, first as if the way were free and then, if a wall stands in it, with
// a new aim and force that bend the ball round the wall. strength and lateralInput play the part
// of the swipe.
void PlayerShots::ComputeAIShotData(GameplayManagerStateData& data, Vector3 target, float strength,
                                    float lateralInput, bool willHit, float extraTime) {
  matchData_ = &data;
  Ball::BallPhysics* ball = data.otherBallPhysics.get();
  const Vector3 S = ball != nullptr ? ball->transform()->position() : startPosition;
  // Set before GetFlyingTime, which takes the shot's height from it.
  lastDestination = target;
  PlayerShots* bot = data.otherPlayerShots ? data.otherPlayerShots.get() : this;
  bot->PrepareAnimBot(data, strength, target);
  // GetFlyingTime reads this object's own animId, so the bot's choice has to be copied when the
  // two are separate objects.
  if (bot != this) animId = bot->animId;

  Vector3 F, aim, E;
  float exitAngle = 0;
  bool directShot = false;
  float T = GetFlyingTime(data, S, target, strength, lateralInput, static_cast<float>(ballPower), F, exitAngle,
                          directShot, aim, E);
  lastShotTarget = aim;

  WallManager* wall = data.wallManager.get();
  engine::Transform* wt = wall != nullptr ? wall->wallTransform.get() : nullptr;
  // A slow flight, over 1.3 seconds, to a target above 2 is left as it is and not tested against
  // the wall.
  if (!(T > 1.3f && target.y > 2) && data.useWall && willHit && wt != nullptr) {
    const float now =
        data.gameType == GameType::MiniGame ? GameplayManager::Services().GameClockTime() : data.MatchTimeNow();
    const Vector3 saved = wt->position();
    const float span = (E - S).magnitude();
    Vector3 future;
    // Estimates when the ball gets to the wall from the share of the flight that covers the first
    // 5.5 units: for a span of 22 and T 1.2 that is 0.3. If no future position is given the wall
    // is tested where it stands.
    if (GameplayManager::Services().FutureWallWorldPosition(
            now + 0.7f + T * (span > 0 ? 5.5f / span : 0) + extraTime, future))
      wt->SetPosition(future);
    const float scale = ball != nullptr ? ball->transform()->localScale().x : 1.0f;
    const Vector3 toTarget = target - S;
    const int32_t mask = data.ballPhysics ? data.ballPhysics->wallMask : 0;
    engine::RaycastHit hit;
    // Sweeps a sphere half as wide again as the ball, so a close pass counts as blocked too. The
    // length test comes first because a zero vector has no direction.
    const bool hitWall = toTarget.magnitude() > 0 &&
                         engine::Physics::SphereCast(S, 1.5f * R::kBallRadius * scale, toTarget.normalized(), hit,
                                                     toTarget.magnitude(), mask);
    engine::Transform* W = hitWall ? hit.transform() : nullptr;
    if (W == nullptr) {
      // Nothing in the way: straight at the target, no curve.
      lastShotTarget = E = target;
      // The force is cleared together with the aim change: a curve left in would carry the ball
      // off the target it now aims at directly.
      F = Vector3::zero();
    } else {
      // The nearest active neighbours on either side, among the first members.
      engine::Transform* right = nullptr;
      engine::Transform* left = nullptr;
      float gR = 0, gL = 0;
      if (engine::Transform* parent = W->parent()) {
        size_t seen = 0;
        for (int32_t i = 0; i < parent->childCount() && seen < kMaxWallMembers; ++i) {
          engine::Transform* m = parent->GetChild(i);
          if (m == nullptr || !m->gameObject()->activeSelf()) continue;
          ++seen;
          if (m == W) continue;
          const float g = (m->position() - W->position()).magnitude();
          if (m->position().x > W->position().x && (right == nullptr || g < gR)) right = m, gR = g;
          if (m->position().x < W->position().x && (left == nullptr || g < gL)) left = m, gL = g;
        }
      }
      // A neighbour nearer than 0.75 leaves no gap to play through on that side.
      const bool closeR = right != nullptr && gR < 0.75f;
      const bool closeL = left != nullptr && gL < 0.75f;
      // Where the sphere met the wall member, relative to its centre. The sign tells on which side
      // the way round is shorter.
      const float X = hit.point.x - W->position().x;
      float off = engine::Random::Range(0.55f, 0.7f);
      Vector3 P = Vector3::zero();
      bool toLeft = false;
      // In the end: the ball passes the struck member on the side it was hit if that is open,
      // otherwise on the other side. If both neighbours are close it goes round the left one.
      if (X < 0 && !closeL) {
        toLeft = true;
      } else {
        // Going round the far side means passing more of the member, so the clearance grows: a hit
        // at -0.2 adds 0.3.
        if (X < 0) off += 1.5f * std::fabs(X);
        if (!closeR) {
          P = W->position() + W->right() * off;
        } else if (closeL) {
          P = right->position() + right->right() * off;
        }
        if (X < 0) {
          toLeft = true;
        } else if (closeR) {
          off += 1.5f * std::fabs(X);
          toLeft = true;
        }
      }
      if (toLeft) {
        if (!closeL) {
          P = W->position() - W->right() * off;
        } else if (closeR) {
          // Both sides are closed, so this replaces the point chosen beyond the right neighbour
          // above.
          P = left->position() - left->right() * off;
        }
      }
      const Vector3 from = ball != nullptr ? ball->transform()->position() : S;
      // Extends the line past the wall to a plane through the end point, parallel to the ball
      // plane. That crossing becomes the new aim, at the end point's height.
      LinePlaneIntersection(aim, from, (P - S).normalized(), ballPlane.normal, E);
      aim.y = E.y;
      lastShotTarget = aim;
      // Bend the ball back from the aim to where it should end.
      const Vector3 v{E.x - aim.x, 0, E.z - aim.z};
      // The acceleration that covers the gap in time T: a gap of 1 with T = 1 needs 2, since half
      // of 2 times 1 squared is 1.
      F = T > 0 ? v / (0.5f * T * T) : Vector3::zero();
    }
    // Puts the wall back for both outcomes, whether something was struck or not, since it was
    // moved just for the test.
    wt->SetPosition(saved);
  }

  ShotData shot;
  shot.distance = currDistance;
  shot.positionIndex = shotStartPosition ? shotStartPosition->index : 0;
  shot.start = S;
  shot.target = lastShotTarget;
  shot.lateralForce = F;
  shot.flyingTime = T;
  shot.exitAngle = exitAngle;
  shot.strength = strength;
  shot.directShot = directShot;
  // Shown on the keeper's side as the player's own kicks are: the speed of
  // this kick's strength with the computer's ball.
  const BallStats stats = BotBallStats(data);
  // speedPercent was set by GetFlyingTime above, from the strength before the curve lengthened the
  // flight.
  RealSpeed = GameplayManager::calculateSpeed(speedPercent, stats.power, stats.accuracy, data.gameType);
  shot.speed = RealSpeed;
  shot.finalTarget = E;
  shot.willHitWall = 0;
  shot.isSpecial = animId > 1;
  lastShot = shot;
}

}  // namespace Rerora::Player
