// The keeper's swipe turned into a dive: where it goes, whether it saves, and
// when it does not, which mistake the player is shown.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/PlayerAI.h"
#include "match/control/GameplayManager.h"
#include "match/control/RefereeGoalkeeperData.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "presentation/CameraManager.h"

namespace Rerora::Goalkeeper {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// The dive is measured from a point this many metres above the keeper's position. It is added
// before the swipe vector and taken off again in local space, so lt and lp share one origin.
constexpr float kReachHeight = 1.2f;
// The swipe's pace decides nothing below 1 m from the keeper.
constexpr float kSteepnessFrom = 1.0f;
// Balls less than this far sideways get looser direction rules: wider angles and more room to end
// on the wrong side.
constexpr float kNarrow = 1.215f;
constexpr float kLowShot = 0.36f;
// Seconds added to the largest lead and taken from the smallest, by gloves level 2 to 6.
constexpr float kEarlyAllowance[] = {0.05f, 0.08f, 0.11f, 0.13f, 0.15f};
// Indexed by level minus 2, like the early table, so both must cover the same levels as the range
// check that reads them.
constexpr float kLateAllowance[] = {0.03f, 0.05f, 0.065f, 0.09f, 0.12f};

MatchServices& Svc() { return GameplayManager::Services(); }

// Inactive cameras under the camera manager count too. The result can be null, which the caller
// checks.
engine::Camera* MatchCamera(GameplayManagerStateData& data) {
  if (data.cameraManager)
    if (auto* cam = data.cameraManager->GetComponentInChildren<engine::Camera>(true)) return cam;
  return engine::Camera::main();
}

// Where the line of the screen point's ray meets the plane; a ray along the
// plane gives its own origin.
Vector3 OnPlane(const engine::Camera& cam, Vector2 screen, const engine::Plane& plane) {
  const engine::Ray ray = cam.ScreenPointToRay(Vector3{screen.x, screen.y, 0});
  const float along = Vector3::Dot(plane.normal, ray.direction());
  if (along == 0) return ray.origin();
  // The signed distance is divided by how fast the ray moves along the normal: an origin 10 m in
  // front with a slope of -0.5 gives 20 m along the ray.
  return ray.GetPoint(-plane.GetDistanceToPoint(ray.origin()) / along);
}

float SignOrZero(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// 1 at Q, 0 at 2.86 (a post) or 1.84 (the bar), rising in between.
float NearEdge(float value, float q, float from) { return 1 - Mathf::Clamp01(q - std::fabs(value)) / (q - from); }

}  // namespace

// With forAnalytics set, both configuration switches are ignored and just the fixed limits count.
// In the low-shot case the dive's local x decides instead of the shot's final x, and the height
// limit is skipped.
bool GoalkeeperBehaviour::ShotIsVeryOut(const Player::PlayerShots::ShotData& shotData, bool forAnalytics,
                                        float plungeTargetX) const {
  MatchServices& services = Svc();
  if (services.ConfigurationBool("accurateLowShotBlockActive") && !forAnalytics && shotData.finalTarget.y < 0.38f)
    return std::fabs(plungeTargetX) > 3.8f;
  float wide = 3.79f;
  // A curve force of magnitude 10 widens the limit by 0.155 m, from 3.79 to 3.945.
  if (services.ConfigurationBool("largeWindowsForCurveShotActive") && !forAnalytics)
    wide += 0.0155f * shotData.lateralForce.magnitude();
  return std::fabs(shotData.finalTarget.x) > wide || shotData.finalTarget.y > 2.33f;
}

// Judges the swipe in stages: direction, then steepness, then the central box, which can overrule
// both, and last the timing window. Later stages read the flags of earlier ones, so the order
// matters. A save needs a valid swipe, a lead inside the window and a shot that is not very out.
void GoalkeeperBehaviour::computePlungeTarget(GameplayManagerStateData& data, const GoalkeeperInputs::TouchData& touch) {
  MatchServices& services = Svc();
  GameplayManager& controller = data.controller();
  Player::PlayerShots* shooter = data.otherPlayerShots.get();
  const Player::PlayerShots::ShotData shot = shooter ? shooter->lastShot : Player::PlayerShots::ShotData{};
  const float now = services.GameClockTime();
  const Vector3 keeperPos = Graphics()->position();

  // The swipe on the keeper plane.
  Vector3 ptStart{}, ptEnd{};
  if (engine::Camera* cam = MatchCamera(data)) {
    ptStart = OnPlane(*cam, touch.startPostion, GKPlane);
    ptEnd = OnPlane(*cam, touch.endPosition, GKPlane);
  }
  const Vector3 d = (ptEnd - ptStart).normalized();

  RefereeGoalkeeperData record;
  record.autoOrnullPlunge = false;
  record.ptStart = ptStart;
  record.ptEnd = ptEnd;
  record.ballETA = ballETA;
  record.extraTime = extraTime;
  record.time = now;
  record.lastShotStrength = shot.strength;
  record.lastShotFinalTarget = shot.finalTarget;
  record.LastShotPositionIndex = shot.positionIndex;
  record.LastShotTrickIndex = shooter ? shooter->trickIndex : 0;
  record.goalKeeperPosition = keeperPos;
  record.perfectPlungeTarget = perfectPlungeTarget;

  // The raw swipe target, kept for a swipe that fails; a valid one replaces it with the perfect
  // target.
  plungeTarget = keeperPos + Vector3{0, kReachHeight, 0} + d * (touch.length * kPlungeLengthMultiplier);
  // Cleared first, so the returns below leave no save standing from an earlier dive.
  willBlock = false;

  // Works on a copy: the lift to level 2 against a very easy bot leaves the keeper's own level
  // unchanged.
  int32_t gloves = glovesSkill;
  if (services.BotEnabled() && data.otherPlayerAI && data.otherPlayerAI->skillLevel == ::Rerora::Rerora::AISkillLevel::very_easy)
    gloves = std::max(gloves, 2);

  // Before the shot there is no ball to judge against, so the record is stored without local
  // targets.
  if (!strikerHasShot) {
    RefereeGoalkeeperData::LastRefereeGKData = record;
    return;
  }

  // Direction: does the swipe go where the ball goes?
  const Vector3 lt = ToGraphics(plungeTarget) - Vector3{0, kReachHeight, 0};
  const Vector3 lp = ToGraphics(perfectPlungeTarget) - Vector3{0, kReachHeight, 0};
  record.localPlungeTarget = lt;
  record.perfectLocalPlungeTarget = lp;
  // Stored before the corrections below, so the referee data holds the target as swiped.
  RefereeGoalkeeperData::LastRefereeGKData = record;
  const float ax = std::fabs(lp.x);

  // Grows from 45 degrees at 0.5 m sideways to 85 at 1.5 m; a ball 1 m beside gives 65.
  const float limit = 45 + 40 * Mathf::Clamp01(ax - 0.5f);
  const float angP = Vector3::Angle(Vector3::right(), lp);
  const float angS = Vector3::Angle(Vector3::right(), lt);
  validSwipe = false;
  float w1 = static_cast<float>(services.GeneralParameterInt("extraSwipe1", 0));
  float w2 = static_cast<float>(services.GeneralParameterInt("extraSwipe2", 0));
  if (ax < kNarrow) {
    w1 += 13.5f;
    w2 += 20.5f;
  }
  bool dirOk = false;
  bool valid = false;
  if (limit < angP && angP < 180 - limit) {
    // The ball goes more up than sideways.
    dirOk = limit - w1 < angS && angS < 180 - limit + w1;
    // The angles from the right axis do not tell up from down. The cross products do: they point
    // opposite ways when the swipe goes down and the ball up, and the swipe is then invalid though
    // dirOk stays true.
    valid = dirOk && Vector3::Dot(Vector3::Cross(Vector3::right(), lp), Vector3::Cross(Vector3::right(), lt)) >= 0;
  } else {
    // The limit applies to the product of both offsets: for a ball 1.5 m beside, -0.12 lets the
    // swipe end 0.08 m on the wrong side.
    const float tolerance = ax < kNarrow ? -0.65f : -0.12f;
    valid = dirOk = lt.x * lp.x >= tolerance && (angS <= limit + w2 || angS >= 180 - limit - w2);
  }
  validSwipe = valid;

  // Steepness on the screen, upward positive.
  const Vector2 s = (touch.endPosition - touch.startPostion).normalized();
  // Measured from the horizontal on the swipe's own side, so left and right swipes of equal slope
  // both give 0 to 90 degrees.
  const float a = Vector2::Angle(s, Vector2{s.x >= 0 ? 1.0f : -1.0f, 0});
  const float alpha = a * SignOrZero(s.y);
  const float st = shot.strength;
  const float power = data.aiEnabled && data.otherPlayerAI ? static_cast<float>(data.otherPlayerAI->powerBallStat)
                                                           : static_cast<float>(shooter ? shooter->ballPower : 1);
  bool heightOk = true, tooLow = false, tooHigh = false;
  std::string notice;
  if (lp.y > 0.45f) {
    // Harder shots ask for less steepness: 34.375 degrees at strength 0.5, but 30.275 at strength
    // 0.9 with power 3.
    const float least = 35 - 1.25f * st - (st > 0.85f ? 1.2f * power : 0);
    if (alpha < least) {
      heightOk = false;
      tooLow = true;
      notice = "TOO LOW!";
    }
  }
  if (lp.y < -0.45f || shot.finalTarget.y < kLowShot) {
    const float base = shot.positionIndex == 0 ? 36.0f : 44.0f;
    // Gloves, strength and power raise the ceiling. Level 1 at strength 0.5 from a position other
    // than 0 allows 44.625 degrees.
    const float most = base + static_cast<float>(gloves - 1) + 1.25f * st + (st > 0.85f ? 1.2f * power : 0);
    heightOk = true;
    if (alpha > most) {
      heightOk = false;
      tooHigh = true;
      notice = "TOO HIGH!";
    }
  }
  if (ax > kSteepnessFrom && validSwipe) validSwipe = heightOk;

  // A ball at the keeper is saved by any swipe; only the timing counts.
  const bool fix = services.ConfigurationBool("useVerticalSaveFixActive");
  // Heights here are relative to the reach point, so the box ends 2.0 m above the feet with the
  // fix and 2.9 m without it.
  const float yMax = fix ? 0.8f : 1.7f;
  const float xMax = lp.y < 0.4f ? 0.79f : 0.755f;
  const bool central = ax <= xMax && lp.y <= yMax;
  if (central) {
    validSwipe = true;
    tooLow = tooHigh = false;
  } else if (fix && !validSwipe && ax < 0.9f && lp.y > 0.8f && alpha > 70 &&
             (std::fabs(lt.x) < 0.3f || lt.x * lp.x >= 0)) {
    validSwipe = true;
  }

  if (validSwipe) {
    plungeTarget = perfectPlungeTarget;
  } else if (dirOk) {
    // Right way but wrong steepness: the dive goes to the ball's side, and the height is pushed
    // away from it so that the miss matches the notice.
    plungeTarget.x = perfectPlungeTarget.x;
    if (tooLow) plungeTarget.y = std::min(plungeTarget.y, 0.7f);
    if (tooHigh) plungeTarget.y = std::max(plungeTarget.y, 1.9f);
  } else {
    plungeTarget.x = Mathf::Clamp(plungeTarget.x, -3.0f, 3.0f);
  }
  lastTouchAngle = alpha;
  wasWalidSwipe = validSwipe;
  tooSoon = false;

  // The save window: how long before the ball's arrival the dive may start.
  float early = 0, late = 0;
  // Levels outside 2 to 6 get no allowance at either end and must not reach the tables.
  if (gloves >= 2 && gloves <= 6) {
    early = kEarlyAllowance[gloves - 2];
    late = kLateAllowance[gloves - 2];
  }
  float base = 0.58f;
  // This trick shortens the early end, so the gloves' share is capped at 0.11 as well.
  if (shooter && shooter->trickIndex == 1) {
    early = std::min(early, 0.11f);
    base = services.PlayerLevel() > 11 ? 0.25f : 0.29f;
  }
  float maxLead = early + base + (st >= 0.85f ? 0.25f : 0);
  float minLead = 0.233f - late;
  if (central) {
    // Widens the window at both ends: without gloves, below strength 0.85 and with the usual base,
    // it runs from 0.183 to 0.725 s.
    minLead -= 0.05f;
    maxLead += 0.145f;
  } else {
    const bool strong = st > 0.8f;
    const float x = shot.finalTarget.x, y = shot.finalTarget.y;
    if (std::fabs(x) > 2.86f) {
      const bool farPost = (shot.positionIndex == 1 && x < 0) || (shot.positionIndex == 2 && x > 0);
      // At 3.2 m with the 3.57 edge the factor is about 0.48, so a strong shot raises the latest
      // limit by about 0.026 s.
      const float f = NearEdge(x, farPost ? 3.42f : 3.57f, 2.86f);
      minLead += (strong ? 0.054f : 0) * f;
      maxLead -= (st < 0.55f ? 0.057f : 0) * f;
    }
    // Not an else of the post case: a shot into a top corner is tightened twice.
    if (y > 1.84f) {
      const float f = NearEdge(y, st < 0.77f ? 2.17f : 2.27f, 1.84f);
      minLead += (strong ? 0.054f : 0) * f;
      maxLead -= (st < 0.55f ? 0.057f : 0) * f;
    } else if (y < kLowShot) {
      maxLead += 0.125f;
    }
  }

  const bool veryOut = willBeGoal ? false : ShotIsVeryOut(shot, false, lp.x);
  const float lead = ballETA - now - extraTime;
  Ball::BallPhysics* ball = data.otherBallPhysics.get();
  if (validSwipe && minLead <= lead && lead <= maxLead) {
    // A well-timed dive at a shot far out returns without save or notice and leaves canUseLerp as
    // it was.
    if (!veryOut) {
      willBlock = true;
      if (ball) ball->canUseLerp = true;
    }
    return;
  }
  if (validSwipe) {
    if (ball) ball->canUseLerp = false;
    tooSoon = lead > maxLead;
    if (veryOut) return;
    if (tooSoon) {
      if (shot.finalTarget.y < kLowShot) {
        // Too early at a low ball: a dive along the ground in the swipe's direction.
        const float reach = ax > 1.9f ? 0.44f + 0.26f * ax : 1.96f + 0.58f * ax;
        // Replaces the perfect target set earlier, since a valid swipe would otherwise still send
        // the dive to the ball.
        plungeTarget = Vector3{keeperPos.x + reach * d.x, 0, keeperPos.z + reach * d.z};
      }
      // Scheduled by the ball's arrival instead of the swipe, so the player sees it as the shot is
      // decided.
      controller.ScheduleGKMistakeFeedback(ballETA - 0.1f, "TOO EARLY");
      services.OnKicksTooEarly();
    } else {
      controller.ScheduleGKMistakeFeedback(ballETA, "TOO LATE");
      services.OnKicksTooLate();
    }
    return;
  }

  // With a wrong direction the steepness notice is withheld, though the calls below still report
  // the steepness mistake.
  std::string text = dirOk ? notice : "";
  if (tooHigh) services.OnKicksTooHigh();
  if (tooLow) services.OnKicksTooLow();
  if (!dirOk) services.OnKicksWrongDirection();
  const bool redBlue = data.gameType == GameType::MiniGame && data.miniGameType == MiniGameType::Goalkeeper &&
                       data.miniGameData.redBlueConfig.useRedBlue;
  if (redBlue && !dirOk) text = "WRONG BALL";
  if (!text.empty()) controller.StartRoutine(controller.ShowGKMistakeFeedback(now, text));
  if (ball) ball->canUseLerp = false;
}

}  // namespace Rerora::Goalkeeper
