/*
 * Re-computes penalty-style shots and goalkeeper saves from the numbers a device reports, and
 * sends the verdict through the match services. A shot request becomes a RefereeMessage, which
 * SimulateComputeShotData turns into the point where the ball meets the goal plane. A save request
 * becomes a RefereeMessageGoalkeeper, which simulategoalkeeper turns into a yes or no. Both paths
 * validate while building the message, so the simulations work on plain floats and do not look at
 * the request again. A shot that cannot be judged is logged and gets no response. The shot path
 * also needs a live match, for the goal's transform and the camera sets.
 */
#include "match/control/Referee.h"

#include <array>

#include <cmath>
#include <exception>
#include <optional>

#include "engine/Debug.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/striker/ShotsUtils.h"
#include "presentation/CameraManager.h"

ENGINE_REGISTER_TYPE(Rerora::Referee, engine::Component);

namespace Rerora {

namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using Distance = Player::PlayerShots::Distance;
using R = ::Rerora::Rerora;

bool Finite(double v) { return std::isfinite(v); }
bool Finite(const protocol::vector& v) { return Finite(v.x()) && Finite(v.y()) && Finite(v.z()); }
Vector3 V3(const protocol::vector& v) { return R::ToVector3(v); }
Vector2 V2(const protocol::vector& v) { return Vector2{static_cast<float>(v.x()), static_cast<float>(v.y())}; }
float F(double v) { return static_cast<float>(v); }
// NaN passes through, because the comparison with 0 is false for it; the finite check at the end
// of the goalkeeper's BuildMessage is what stops it.
float NonNegative(double v) { return v < 0 ? 0.0f : static_cast<float>(v); }

// Covers the floating-point fields that BuildMessage copies out of a shot request. A field newly
// copied there belongs here too: a NaN makes comparisons false, so it would slip past tests such
// as height < 0.
bool FiniteShotRequest(const protocol::referee_request& r) {
  const protocol::shot_taken& s = r.shot_taken();
  return Finite(r.input_duration()) && Finite(r.input_length()) && Finite(r.input_speed()) &&
         Finite(r.lateral_input()) && Finite(r.screen_inches()) && Finite(r.adjust_y_val()) &&
         Finite(r.screen_to_units()) && Finite(r.input_start_pos()) && Finite(r.input_end_pos()) &&
         Finite(r.screen_size()) && Finite(r.last_destination()) && Finite(r.shoot_start_pos()) &&
         Finite(r.auto_aim_offset()) && Finite(s.ball_to_start()) && Finite(s.lateral_error()) &&
         Finite(s.vertical_error());
}

// Penalty kicks index a table of their own, so the same id can name different rows in different
// game types. The id is checked while still signed, since a negative one would turn into a huge
// index after the cast. The result points into the shared table; null means no such row.
const R::ShotAnim* KickRow(GameType type, int32_t animationId) {
  if (type == GameType::PenaltyKicks) {
    if (animationId < 0 || animationId >= static_cast<int32_t>(R::shotAnimationsPenalty.size())) return nullptr;
    return &R::shotAnimationsPenalty[static_cast<size_t>(animationId)];
  }
  if (animationId < 0 || animationId >= static_cast<int32_t>(R::shotAnimations.size())) return nullptr;
  return &R::shotAnimations[static_cast<size_t>(animationId)];
}

}  // namespace

// ---------------------------------------------------------------- shots

std::optional<RefereeMessage> Referee::BuildMessage(const protocol::referee_request& r,
                                                    const engine::Transform* goalCenter,
                                                    const engine::Transform* fieldCenter) const {
  if (!FiniteShotRequest(r)) {
    engine::Debug::LogError("Referee: shot request with a number that is not finite; no answer");
    return std::nullopt;
  }
  // Checked before the cast to GameType further down. The distance gets no such check: a value
  // outside the enum ends in GetShotHeight's default case.
  if (r.game_type() < 0 || r.game_type() > 2) {
    engine::Debug::LogError("Referee: shot request of game type " + std::to_string(r.game_type()) + "; no answer");
    return std::nullopt;
  }
  RefereeMessage m;
  m.animationId = r.animation_id();
  m.startPostion = V2(r.input_start_pos());
  m.endPosition = V2(r.input_end_pos());
  m.duration = F(r.input_duration());
  m.length = F(r.input_length());
  m.speed = F(r.input_speed());
  m.lateralInput = F(r.lateral_input());
  m.screenSize = V2(r.screen_size());
  m.screenInches = F(r.screen_inches());
  m.adjustYval = F(r.adjust_y_val());
  m.screenToUnits = F(r.screen_to_units());
  m.lastDestination = V3(r.last_destination());
  m.shootStartPos = m.ballStartPosition = V3(r.shoot_start_pos());
  m.distance = static_cast<Distance>(static_cast<int32_t>(r.distance()));
  m.positionIndex = r.position_index();
  m.gameType = static_cast<GameType>(r.game_type());
  m.ballToStart = V2(r.shot_taken().ball_to_start());
  m.ballId = r.ball_id();
  m.ballLevel = r.ball_level();
  m.autoAimOffset = V3(r.auto_aim_offset());
  m.lateralError = F(r.shot_taken().lateral_error());
  m.verticalError = F(r.shot_taken().vertical_error());
  m.lateralSign = r.shot_taken().lateral_sign();
  m.verticalSign = r.shot_taken().vertical_sign();
  // A missing level counts as 0, which stays below the level 12 step in the duel's error model.
  m.playerLevel = r.has_player_level() ? r.player_level() : 0;

  // The ball's stats at its level, from the catalogue.
  const std::optional<MatchServices::BallLevelStat> stats =
      GameplayManager::Services().BallLevelStats(m.ballId, m.ballLevel);
  if (!stats) {
    engine::Debug::LogError("Referee: ball " + std::to_string(m.ballId) + " has no level " +
                            std::to_string(m.ballLevel) + "; no answer");
    return std::nullopt;
  }
  // Skill and ball level both count from 1, so one is taken off the sum: skill 3 with a ball stat
  // of 4 gives 6, and 1 with 1 stays 1.
  m.ballCurve = r.skill_curve() + stats->curve - 1;
  m.ballPower = r.skill_power() + stats->power - 1;
  m.ballAccuracy = r.skill_accuracy() + stats->accuracy - 1;

  if (goalCenter != nullptr) {
    // The normal runs from the goal towards the ball, and the plane passes through the shot's
    // start.
    m.ballPlane = engine::Plane(m.shootStartPos - goalCenter->position(), m.shootStartPos);
    m.goalPlane = engine::Plane(goalCenter->forward(), goalCenter->position());
  }
  // Without a field centre the plane is laid at the world origin's height, raised by one ball
  // radius.
  const Vector3 field = fieldCenter != nullptr ? fieldCenter->position() : Vector3{};
  m.fieldPlane = engine::Plane(Vector3::up(), field + Vector3::up() * R::kBallRadius);
  return m;
}

void Referee::OnRefereeRequest(const protocol::referee_request& request) {
  GameplayManager* match = GameplayManager::Get();
  const engine::Transform* goalCenter = match != nullptr ? match->GetStateData().goalCenter.get() : nullptr;
  const engine::Transform* fieldCenter = match != nullptr ? match->GetStateData().fieldCenter.get() : nullptr;
  // The goal is required, since the aim clamp and the goal plane are built from it; the field
  // centre may be null, as BuildMessage has a fallback for it.
  if (goalCenter == nullptr) {
    engine::Debug::LogError("Referee: no match scene to re-check a shot in; no answer");
    return;
  }
  const std::optional<RefereeMessage> message = BuildMessage(request, goalCenter, fieldCenter);
  if (!message) return;
  if (auto result = SimulateComputeShotData(*message, *goalCenter))
    GameplayManager::Services().SendRefereeResponse(*result);
}

void Referee::clampDirection(const RefereeMessage& m, const engine::Transform& goalCenter, Vector3& finalDir,
                             float& distanceMin, float& distanceMax) {
  Player::PlayerShots::ClampDirectionFrom(goalCenter, m.shootStartPos, m.distance, true, finalDir, distanceMin,
                                          distanceMax);
}

// Turns the swipe's vertical length into a height at the goal. A return of -1 means the height
// could not be computed; real results are floored at 0, so the caller can tell the two apart by
// sign.
float Referee::GetShotHeight(const RefereeMessage& m, Distance distanceType, float touchLength) {
  if (m.screenSize.y == 0) return -1;
  GameplayManager* match = GameplayManager::Get();
  const Cameras::CameraManager* cameras = match != nullptr ? match->GetStateData().cameraManager.get() : nullptr;
  if (cameras == nullptr) return -1;
  // The shooter's screen chose his touch lengths, not this device's.
  const std::optional<Cameras::CamFovByAspectRatio> set = cameras->ChooseCamFovSet(m.screenSize.x / m.screenSize.y);
  if (!set) return -1;
  float perfect = 0, maxH = 0;
  const std::array<float, 3> lengths = {set->perfectTouchLengths.near, set->perfectTouchLengths.med,
                                        set->perfectTouchLengths.far};
  switch (distanceType) {
    case Distance::Near:
      perfect = lengths[0];
      maxH = R::shotMaxHeightNear;
      break;
    case Distance::Mid:
      // Penalty kicks at mid distance use a fixed perfect length instead of the one in the camera
      // set.
      perfect = m.gameType == GameType::PenaltyKicks ? 1.535f : lengths[1];
      maxH = R::shotMaxHeightMid;
      break;
    case Distance::Far:
      perfect = lengths[2];
      maxH = R::shotMaxHeightFar;
      break;
    // An unknown distance leaves perfect at 0, and the test after the switch then returns -1.
    default:
      break;
  }
  if (!(perfect > 0)) return -1;
  // How far the swipe, converted to units, overshoots the perfect length; negative when it falls
  // short.
  const float x = m.screenToUnits * touchLength - perfect;
  float lift = 0;
  if (x <= 0) {
    // A short swipe loses height by the fourth power, so small misses cost little. With perfect =
    // 2 and x = -0.51 the ratio is -0.5 and the loss 0.0625; at x = -1.02 it would be 1. The loss
    // is limited to shotPerfectHeight, which puts the ball on height 0.
    lift = Mathf::Max(-R::shotPerfectHeight, -std::pow(x / (0.51f * perfect), 4.0f));
  } else {
    // A long swipe climbs linearly from shotPerfectHeight towards maxH, reached at 1.4 times the
    // perfect length over. With perfect = 2, x = 1.4 lands halfway between the two.
    lift = Mathf::Lerp(0, maxH - R::shotPerfectHeight, Mathf::InverseLerp(0, 1.4f * perfect, x));
  }
  // Near the perfect length the height is flat, 0.175 below shotPerfectHeight. This must follow
  // the two branches, because it overrides whatever they gave.
  if (x > -0.1f && x < 0.3f) lift = -0.175f;
  return Mathf::Max(0.0f, lift + R::shotPerfectHeight);
}

// Returns the point on the goal plane, or nothing when the kick is not in the table or the height
// is unknown. The steps depend on each other in order: clamped aim, goal distance, flight time,
// height, curve, then the duel's corrections.
std::optional<Vector3> Referee::SimulateComputeShotData(const RefereeMessage& m, const engine::Transform& goalCenter) {
  const R::ShotAnim* kick = KickRow(m.gameType, m.animationId);
  if (kick == nullptr) {
    engine::Debug::LogError("Referee: kick animation " + std::to_string(m.animationId) + " is not in the table; no answer");
    return std::nullopt;
  }
  // 1, 2. Aim and the distance to the goal plane.
  Vector3 finalDir =
      Vector3{m.lastDestination.x - m.ballStartPosition.x, 0, m.lastDestination.z - m.ballStartPosition.z}.normalized();
  float distanceMin = 0, distanceMax = 0;
  // Rewrites finalDir in place, so the ray has to be built after it.
  clampDirection(m, goalCenter, finalDir, distanceMin, distanceMax);
  const engine::Ray ray(m.ballStartPosition, finalDir);
  float goalDistance = 0;
  m.goalPlane.Raycast(ray, goalDistance);

  // 4. Flight-time bounds.
  const float span = distanceMax - distanceMin;
  // Where the goal distance lies between the clamp's two limits: 15 between 10 and 20 gives 0.5.
  // Equal limits give 0 instead of a division by zero.
  const float ratio = span != 0 ? (goalDistance - distanceMin) / span : 0;
  float flyingTimeMin = 0, flyingTimeMax = 0;
  Player::ShotsUtils::GetPerfectTouchSpeed(m.gameType, MiniGameType::TargetShoting, m.distance, *kick,
                                           m.positionIndex, ratio, m.ballPower, m.ballCurve, m.ballAccuracy,
                                           flyingTimeMin, flyingTimeMax, m.lateralInput);
  // 5. The swipe's speed picks the flight time; a swipe of no duration is the fastest.
  float c = m.duration > 0 ? 0.3f / m.duration : 9.7f;
  // Quick swipes also earn speed from their length and sideways input: 0.1 s, length 1 and lateral
  // input 10 give 2 + 3 + 0.39 = 5.39.
  if (m.duration < 0.3f) c = 2 * m.length + c + std::fabs(m.lateralInput) * 0.039f;
  if (m.length < 0.7f) c = c * 0.85f;
  float f = 0;
  if (m.screenInches > 5) {
    // The ceiling on c falls by 0.5 for each inch over 5, so 6 inches gives 9.2. It would reach
    // the floor of 2 at 20.4 inches.
    f = 9.7f - 0.5f * (m.screenInches - 5);
  } else {
    f = m.duration > 0.3f ? 2.0f : 9.7f;
  }
  // A very large screen would close the range: it never gets narrower than a slow swipe's.
  f = Mathf::Max(f, 2.0f);
  // Places c between 0.73 and f. With f = 9.7, c = 5.39 gives about 0.52. The next line
  // interpolates from the longest time to the shortest, so a larger c means a faster ball.
  const float t = Mathf::Clamp01((Mathf::Clamp(c, 0.73f, f) - 0.73f) / (f - 0.73f));
  const float flyingTime = Mathf::Lerp(flyingTimeMax, flyingTimeMin, t);

  // 6. Height.
  const float touchLength = m.endPosition.y - m.startPostion.y - (m.adjustYval > -0.65f ? m.ballToStart.y : 0.0f);
  float height = GetShotHeight(m, m.distance, touchLength);
  // This floor also replaces a -1 from GetShotHeight, so a panenka is still answered when the
  // height could not be computed.
  if (kick->specialMove == R::specialMoves::panenka) height = Mathf::Max(1.3f, height);
  if (height < 0) {
    engine::Debug::LogWarning("Referee: the shot's height cannot be computed; no answer");
    return std::nullopt;
  }

  // 7-9. Curve and its damping.
  const float lateralForce = Player::ShotsUtils::GetLateralForce(m.ballCurve, m.gameType, *kick, m.lateralInput,
                                                                 goalDistance, flyingTime, m.distance);
  const float timeSpan = flyingTimeMax - flyingTimeMin;
  // Shot power from 0 to 100, where the shortest flight is 100. Between 0.5 s and 1.5 s, a flight
  // of 0.75 s gives 75. With no spread in time it counts as full power.
  const float power = timeSpan != 0 ? 100 - (flyingTime - flyingTimeMin) * 100 / timeSpan : 100;
  float e = 0;
  if (std::fabs(m.lateralInput) > 40) {
    // Damping grows from 0 at power 70 to 0.55 at power 85, less 0.035 per point of ball curve:
    // full damping with curve 5 leaves 0.375. It is floored at 0 and weakens the curve in the post
    // assist below.
    e = Mathf::Lerp(0, 0.55f, Mathf::Clamp01((power - 70) / 15)) - 0.035f * static_cast<float>(m.ballCurve);
    if (e <= 0) e = 0;
  }

  // 10. The point.
  const Vector3 at = ray.GetPoint(goalDistance);
  const float directHeight = GameplayManager::Services().DirectShotHeight(m.gameType);
  // A shot rising less than directHeight above the ball's start counts as direct and arrives at
  // the start height. A directHeight of 0 or below turns this off.
  const bool direct = directHeight > 0 && height - m.ballStartPosition.y < directHeight;
  float x = at.x;
  float y = direct ? m.ballStartPosition.y : height;
  const float z = at.z;

  // 11. The duel's error model and its post and crossbar assists.
  if (m.gameType == GameType::PenaltyKicks) {
    static constexpr float kD[] = {0, 0, 0, 0.04f, 0.09f, 0.19f, 0.27f, 0.345f, 0.435f};
    static constexpr float kK[] = {0.85f, 0.74f, 0.65f, 0.54f, 0.44f, 0.31f, 0.19f, 0.09f, 0.0f};
    static constexpr float kB[] = {0, 0, 0, 0.03f, 0.06f, 0.11f, 0.14f, 0.195f, 0.245f};
    float d = 0, k = 1, b = 0;
    // Accuracy 2 to 10 picks a column: d is how far past a post the assist reaches, k scales the
    // error, b is the reach above the crossbar. Accuracy 10 has k = 0, hence no error at all.
    // Outside the range the defaults hold: full error, no assists.
    if (m.ballAccuracy >= 2 && m.ballAccuracy <= 10) {
      const size_t i = static_cast<size_t>(m.ballAccuracy - 2);
      d = kD[i];
      k = kK[i];
      b = kB[i];
    }
    float K = k;
    // The step is abrupt: nothing below 85, then a factor of 1.476 at 85 and 1.56 at 100.
    if (power >= 85) K *= 1 + 0.0056f * power;
    if (m.playerLevel >= 12) K *= 1.03f;
    // Size and sign of the error come with the request, so nothing is drawn at random. A direct
    // shot strays 11% more sideways but never vertically.
    const float lateral = m.lateralError * K * (direct ? 1.11f : 1.0f);
    const float vertical = direct ? 0.0f : m.verticalError * K;
    y += vertical * static_cast<float>(m.verticalSign);
    x += lateral * static_cast<float>(m.lateralSign);
    // aL and aR are the limits left and right of x = 0, so the assist takes the goal to be centred
    // there. g is how far inwards each unit of curve pulls the ball.
    float g = 0.125f, aL = 3.5f, aR = 3.5f;
    switch (m.positionIndex) {
      case 0:
        g = 0.1255f, aL = 3.57f, aR = 3.57f;
        break;
      case 1:
        g = 0.117f, aL = 3.45f, aR = 3.58f;
        break;
      case 2:
        g = 0.117f, aL = 3.58f, aR = 3.45f;
        break;
      default:
        break;
    }
    const float ax = std::fabs(x);
    // Catches a ball just outside a limit. With accuracy 6 (d = 0.09) and a limit of 3.5, x = 3.55
    // is caught and 3.6 is not. When d is 0 neither side can match.
    if ((d > 0 && x < 0 && aL < ax && ax < d + aL) || (x > 0 && aR < ax && ax < d + aR)) {
      float mm = flyingTime != 0 ? lateralForce / (flyingTime * flyingTime) * (1 - e) : 0;
      if (std::fabs(mm) < 2) mm = 0;
      // Curve under 2 was just dropped, and a negative one ends at 0 here. A caught ball then
      // lands on the limit, less g per unit: 3.5 with curve 4 gives 3.0. Dividing by ax keeps the
      // side.
      mm = Mathf::Clamp(mm, 0.0f, 7.0f);
      x = x * ((x < 0 ? aL : aR) - g * mm) / ax;
    }
    if (b > 0) {
      const float bar = power >= 77 ? 2.285f : 2.187f;
      // Lowers a ball that is just over the bar onto it: with accuracy 6 and power below 77, y =
      // 2.22 becomes 2.187. It tests x after the post assist may have moved it.
      if (bar < y && y < bar + b && std::fabs(x) < 4) y = bar;
    }
  }
  return Vector3{x, y, z};
}

// ---------------------------------------------------------------- saves

std::optional<RefereeMessageGoalkeeper> Referee::BuildMessage(const protocol::referee_request_goalkeeper& r) {
  if (!r.has_goalkeeper_outcome()) return std::nullopt;
  const protocol::goalkeeper_outcome& o = r.goalkeeper_outcome();
  // The verdict is made of these points: without one it would be made of
  // zeros (no swipe reads as an automatic dive). The keeper's device always
  // sends them, 0 for an automatic dive.
  if (!r.has_start_pos() || !r.has_end_pos() || !r.has_last_shot_final_target() || !o.has_local_plunge_target() ||
      !o.has_local_perfect_plunge_target())
    return std::nullopt;
  RefereeMessageGoalkeeper m;
  // Absent optional points become zeros; the points the verdict needs were already required above.
  auto vec2 = [](bool has, const protocol::vector& v) { return has ? V2(v) : Vector2{}; };
  auto vec3 = [](bool has, const protocol::vector& v) { return has ? V3(v) : Vector3{}; };
  m.startPostion = vec2(r.has_start_pos(), r.start_pos());
  m.endPosition = vec2(r.has_end_pos(), r.end_pos());
  m.duration = F(r.duration());
  m.length = NonNegative(r.length());
  m.ptStart = vec3(r.has_pt_start(), r.pt_start());
  m.ptEnd = vec3(r.has_pt_end(), r.pt_end());
  m.glovesSkill = r.gloves_skill();
  m.ballETA = NonNegative(r.ball_eta());
  m.time = NonNegative(r.time());
  m.extraTime = NonNegative(r.extra_time());
  m.opponentPowerSkill = r.opp_power_skill();
  m.lastShotStrength = F(r.last_shot_strength());
  m.lastShotFinalTarget = vec3(r.has_last_shot_final_target(), r.last_shot_final_target());
  m.LastShotPositionIndex = r.last_shot_pos_index();
  m.LastShotTrickIndex = r.last_shot_trick_index();
  m.goalKeeperPosition = vec3(r.has_goalkeeper_pos(), r.goalkeeper_pos());
  m.perfectPlungeTarget = vec3(r.has_perfect_plunge_target(), r.perfect_plunge_target());
  m.localPlungeTarget = vec3(o.has_local_plunge_target(), o.local_plunge_target());
  m.localPerfectPlungeTarget = vec3(o.has_local_perfect_plunge_target(), o.local_perfect_plunge_target());
  m.playerLevel = r.player_level();
  // Runs after narrowing to float, so a double too large for a float is caught as well. Anything
  // simulategoalkeeper starts to read should be added to this list.
  for (float v : {m.startPostion.x, m.startPostion.y, m.endPosition.x, m.endPosition.y, m.duration, m.length, m.ballETA,
                  m.time, m.extraTime, m.lastShotStrength, m.lastShotFinalTarget.x, m.lastShotFinalTarget.y,
                  m.localPlungeTarget.x, m.localPlungeTarget.y, m.localPlungeTarget.z, m.localPerfectPlungeTarget.x,
                  m.localPerfectPlungeTarget.y, m.localPerfectPlungeTarget.z})
    if (!std::isfinite(v)) return std::nullopt;
  return m;
}

void Referee::OnrefereeGoalkeeperRequest(const protocol::referee_request_goalkeeper& request) {
  try {
    const std::optional<RefereeMessageGoalkeeper> message = BuildMessage(request);
    if (!message) {
      engine::Debug::LogError(
          "Referee: save request without its dive or a point it is judged by, or with a number that is not finite; "
          "no answer");
      return;
    }
    // Stays empty for a swiped dive. An automatic dive sends two responses, the quick one first;
    // both go out only after the simulation has finished, so an exception in it sends neither.
    std::optional<bool> quick;
    const bool saved = simulategoalkeeper(*message, &quick);
    MatchServices& services = GameplayManager::Services();
    if (quick) services.SendRefereeGoalkeeperResponse(*quick);
    services.SendRefereeGoalkeeperResponse(saved);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Referee: save re-check failed: ") + e.what());
  }
}

// P is the ideal dive point, L the one the keeper chose and T the shot's target. A save needs the
// right direction and the right moment, except that a successful automatic dive overrides both.
bool Referee::simulategoalkeeper(const RefereeMessageGoalkeeper& m, std::optional<bool>* quick) {
  MatchServices& services = GameplayManager::Services();
  const Vector3 P = m.localPerfectPlungeTarget, L = m.localPlungeTarget, T = m.lastShotFinalTarget;
  const float S = m.lastShotStrength;
  const float pw = static_cast<float>(m.opponentPowerSkill);
  const int32_t gl = m.glovesSkill;

  // 1. An automatic dive has a quick verdict of its own.
  bool autoSave = false;
  // Four zero coordinates mark the automatic dive. If its quick verdict is no, the checks below
  // still run and can turn the final answer into a save.
  if (m.startPostion.x == 0 && m.startPostion.y == 0 && m.endPosition.x == 0 && m.endPosition.y == 0) {
    autoSave = P.y <= 1.7f && std::fabs(P.x) <= 0.75f;
    if (quick != nullptr) *quick = autoSave;
  }

  // 2, 3. Same side of the goal.
  const float cone = 45 + 40 * Mathf::Clamp(std::fabs(P.x) - 0.5f, 0.0f, 1.0f);
  const float angleP = Vector3::Angle(Vector3::right(), P);
  const float angleL = Vector3::Angle(Vector3::right(), L);
  const bool narrow = std::fabs(P.x) < 1.215f;
  const float e1 = static_cast<float>(services.GeneralParameterInt("extraSwipe1", 0)) + (narrow ? 13.5f : 0.0f);
  const float e2 = static_cast<float>(services.GeneralParameterInt("extraSwipe2", 0)) + (narrow ? 20.5f : 0.0f);
  bool sameSide = false;
  // Here P lies mostly above or below the keeper. With P.x = 1 and no extra parameters, L may lie
  // between 51.5 and 128.5 degrees. The angle alone cannot tell up from down, so the dot of the
  // two cross products rejects opposite directions.
  if (cone < angleP && angleP < 180 - cone) {
    sameSide = cone - e1 < angleL && angleL < 180 - cone + e1 &&
               Vector3::Dot(Vector3::Cross(Vector3::right(), P), Vector3::Cross(Vector3::right(), L)) >= 0;
  } else {
    // Here P lies sideways, and the product of the x values rejects the other side with some
    // slack: for P.x = 2, L.x = -0.05 gives -0.1 and passes, while -0.1 gives -0.2 and fails.
    sameSide = (angleL <= cone + e2 || angleL >= 180 - cone - e2) && L.x * P.x >= (narrow ? -0.65f : -0.12f);
  }

  // 4. The swipe's angle.
  const Vector2 delta = m.endPosition - m.startPostion;
  float B = 0;
  if (delta.magnitude() > 0) {
    const Vector2 d = delta.normalized();
    const float signY = d.y > 0 ? 1.0f : (d.y < 0 ? -1.0f : 0.0f);
    // Measured from the nearer horizontal, so left and right swipes read alike: up-left at equal
    // parts gives 45, down-left -45. No swipe leaves 0.
    B = Vector2::Angle(d, Vector2{d.x < 0 ? -1.0f : 1.0f, 0}) * signY;
  }

  // 5, 6. Reach.
  bool C = true;
  if (P.y < -0.45f || T.y < 0.36f) {
    // A low ball must not be answered with too steep a swipe. With gloves 3, strength 0.8 and a
    // position other than 0, the limit is 44 + 2 + 1 = 47 degrees.
    C = B <= (m.LastShotPositionIndex == 0 ? 36.0f : 44.0f) + static_cast<float>(gl - 1) + 1.25f * S +
                 (S > 0.85f ? 1.2f * pw : 0.0f);
  } else if (P.y > 0.45f) {
    // A high ball needs a steep enough swipe, at least 34 degrees at strength 0.8. Heights in
    // between have no limit.
    C = !(B < 35 - 1.25f * S - (S > 0.85f ? 1.2f * pw : 0.0f));
  }
  // The steepness counts only for targets more than 1 away from the centre.
  const bool good = sameSide && (std::fabs(P.x) > 1 ? C : true);

  // 7. Centre saves and wrong dives.
  const bool verticalFix = services.ConfigurationBool("useVerticalSaveFixActive");
  const float G = verticalFix ? 0.8f : 1.7f;
  const bool centre = std::fabs(P.x) <= (P.y < 0.4f ? 0.79f : 0.755f) && P.y <= G;
  bool wrong = false;
  if (!centre) {
    wrong = !good;
    // With the fix on, a failed direction is forgiven for a high, near-central ball if the swipe
    // was steeper than 70 degrees and L is central or on P's side.
    if (verticalFix && !good && std::fabs(P.x) < 0.9f && P.y > G)
      wrong = !((std::fabs(L.x) < 0.3f || L.x * P.x >= 0) && B > 70);
  }

  // 8, 9. The save window.
  float late = 0, early = 0;
  if (gl >= 2 && gl <= 6) {
    static constexpr float kLate[] = {0.05f, 0.08f, 0.11f, 0.13f, 0.15f};
    static constexpr float kEarly[] = {0.03f, 0.05f, 0.065f, 0.09f, 0.12f};
    late = kLate[gl - 2];
    early = kEarly[gl - 2];
  }
  float mm = 0.58f;
  if (m.LastShotTrickIndex == 1) {
    late = Mathf::Min(late, 0.11f);
    mm = m.playerLevel > 11 ? 0.25f : 0.29f;
  }
  // Bounds on the time left before the ball arrives. Gloves 4, no trick and strength below 0.85
  // give 0.168 to 0.69.
  float from = 0.233f - early;
  float to = late + mm + (S >= 0.85f ? 0.25f : 0.0f);
  if (centre) {
    from -= 0.05f;
    to += 0.145f;
  } else {
    if (std::fabs(T.x) > 2.86f) {
      const float Q = (m.LastShotPositionIndex == 2 && T.x > 0) || (m.LastShotPositionIndex == 1 && T.x < 0) ? 3.42f
                                                                                                             : 3.57f;
      // Weight of the corner penalty, 0 at 2.86 and 1 at Q: with Q = 3.42, a target at 3.14 gives
      // 0.5. Strong shots raise the lower bound and weak ones cut the upper. The height block
      // works the same way, so a top corner is penalised twice.
      const float w = 1 - Mathf::Clamp01(Q - std::fabs(T.x)) / (Q - 2.86f);
      from += (S > 0.8f ? 0.054f : 0.0f) * w;
      to -= (S < 0.55f ? 0.057f : 0.0f) * w;
    }
    if (T.y > 1.84f) {
      const float Q = S >= 0.77f ? 2.27f : 2.17f;
      const float w = 1 - Mathf::Clamp01(Q - std::fabs(T.y)) / (Q - 1.84f);
      from += (S > 0.8f ? 0.054f : 0.0f) * w;
      to -= (S < 0.55f ? 0.057f : 0.0f) * w;
    } else if (T.y < 0.36f) {
      to += 0.125f;
    }
  }
  // 10.
  const float eta = m.ballETA - m.time - m.extraTime;
  return autoSave || (from <= eta && eta <= to && !wrong && !ShotIsVeryOut(T));
}

}  // namespace Rerora
