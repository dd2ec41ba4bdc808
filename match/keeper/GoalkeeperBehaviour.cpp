/*
 * Carries one keeper through a shot, from taking his place to the rebound. PrepareNewShot puts the
 * keeper plane across the shot, and OnShot works out from it where and when the ball can be met,
 * so it has to come second. A dive then starts from a swipe, automatically, from the AI, from a
 * received message or from the tutorial, and leaves its animation index, target and willBlock in
 * shared fields. CheckPlunge reads those fields to turn the ball away once it reaches the shadow
 * plane, and later tells when the dive is over.
 */
#include "match/keeper/GoalkeeperBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "match/anim/AnimatorHandler.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/RefereeGoalkeeperData.h"
#include "match/keeper/DiveCatalogue.h"
#include "match/striker/ShootPosition.h"

ENGINE_REGISTER_TYPE(Rerora::Goalkeeper::GoalkeeperBehaviour, engine::Component);

namespace Rerora::Goalkeeper {

using engine::Mathf;
using engine::Plane;
using engine::Vector2;
using engine::Vector3;

namespace {

// Half the width and the full height of a regulation goal, 7.32 by 2.44 metres. They also bound
// the AI's dive targets.
constexpr float kGoalHalfWidth = 3.66f;
constexpr float kGoalHeight = 2.44f;
// The keeper plane stands this far in front of where the save check happens.
constexpr float kPlaneOffset = 0.4f;
// A dipping shot is met this far above its launch height on its way down.
constexpr float kDipMeetHeight = 2.314f;
// An automatic dive may start this many seconds before the ball arrives, and only for a ball
// passing close to the model: within the half width to either side and no higher than the height
// below.
constexpr float kAutoDiveLead = 0.23f;
constexpr float kAutoDiveHalfWidth = 0.75f;
constexpr float kAutoDiveHeight = 1.7f;
constexpr float kIdleFadeLayer = 0;

bool Finite(float v) { return std::isfinite(v); }

MatchServices& Svc() { return GameplayManager::Services(); }
float Clock() { return Svc().GameClockTime(); }

// Where the just-launched ball will be `tau` seconds into its flight: the
// ball's own prediction, counted from the launch rather than from the game
// clock, so that both devices of a match meet the ball at the same point to
// the bit whatever their clocks read.
Vector3 FlightPosition(const Ball::BallPhysics& ball, float tau) {
  // A direct shot is predicted without its upward speed and without the constant acceleration, so
  // gravity alone changes its height. From height 1 with gravity -10, after 0.5 s the sum is 1 -
  // 1.25 = -0.25, which the lower limit turns into 0.126.
  const bool direct = ball.lastHit.lastShotData.directShot;
  const Vector3 a = direct ? ball.gravity : ball.gravity + ball.constAccel;
  const float vy = direct ? 0 : ball.velocity.y;
  Vector3 p = ball.GetPosition() + Vector3{ball.velocity.x, vy, ball.velocity.z} * tau + a * (tau * tau / 2);
  p.y = std::max(p.y, 0.126f);
  return p;
}

}  // namespace

void GoalkeeperBehaviour::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("GKPlaneCenter", GKPlaneCenter);
  v.Field("GKGraphics", GKGraphics);
  v.Field("catalogue", catalogue);
  v.Field("glovesSkill", glovesSkill);
}

void GoalkeeperBehaviour::Awake() {
  // Dives that are already present are kept, so loading happens at most once for a filled list.
  if (animations.empty() && !catalogue.empty()) {
    DiveCatalogue loaded = DiveCatalogue::Load(catalogue);
    animations = std::move(loaded.animations);
    newAnimations = std::move(loaded.keeperAnims);
  }
  if (!animatorHandler && GKGraphics) animatorHandler = GKGraphics->GetComponentInChildren<AnimatorHandler>(true);
  InitializeDives();
}

// The model wakes after its keeper, so the clips are looked up again later.
void GoalkeeperBehaviour::Start() { InitializeDives(); }

// Does nothing until both the handler and its animator exist, which is why Awake, Start and
// OnStartGame all call it. Repeating it is harmless because a dive looks up its clip length only
// once.
void GoalkeeperBehaviour::InitializeDives() {
  if (animatorHandler && animatorHandler->MasterAnimator())
    for (GoalkeeperAnimation& anim : animations) anim.Initialize(*animatorHandler->MasterAnimator());
}

void GoalkeeperBehaviour::OnStartGame(GameplayManagerStateData& data) {
  // The record is held by plain pointer and not owned, so it must outlive its use here;
  // ChangeIdleAnim takes care of the case where it goes first.
  stateData_ = &data;
  InitializeDives();
  const bool keeperMatch = data.gameType == GameType::PenaltyKicks ||
                           (data.gameType == GameType::MiniGame && data.miniGameType == MiniGameType::Goalkeeper);
  if (GKGraphics) GKGraphics->SetActive(keeperMatch);
  // Seeded from the match's seed, so that devices sharing it draw the same rebounds in
  // CheckPlunge.
  rng = MatchRandom(data.randomSeed);
}

// ---------------------------------------------------------------------------
// One shot.

void GoalkeeperBehaviour::PrepareNewShot(GameplayManagerStateData& data, bool isReplay) {
  stateData_ = &data;
  // The keeper stored as otherGoalkeeper faces the player's shots; any other keeper faces the
  // other player's.
  const bool opponentKeeper = data.otherGoalkeeper.get() == this;
  Player::PlayerShots* shots = opponentKeeper ? data.playerShots.get() : data.otherPlayerShots.get();
  hasSendedPlunge = false;

  if (shots && data.goalCenter) {
    const engine::Transform& goal = *data.goalCenter;
    const Vector3 d = shots->direction;
    const Vector3 c = goal.position();
    const Vector3 right = goal.TransformPoint(Vector3{kGoalHalfWidth, 0, 0});
    const Vector3 left = goal.TransformPoint(Vector3{-kGoalHalfWidth, 0, 0});
    // How far the farther post reaches past the goal centre along the shot. For a direction of
    // (0.6, 0, 0.8) and a goal lying along x it is 3.66 * 0.6, about 2.2; for a straight shot it
    // is 0.
    const float a = std::max({0.0f, Vector3::Dot(right - c, d), Vector3::Dot(left - c, d)});
    const Stage::ShootPosition* spot = shots->ShotStartPosition();
    const float step = spot != nullptr && spot->index == 0 ? 1.25f : 0.1f;
    Plane g = shots->goalPlane;
    // Shifts the goal plane along its normal by that reach, scaled by the angle between normal and
    // shot, and by the step for the shooting spot.
    g.distance = g.distance + a * Vector3::Dot(g.normal, d) - step;
    const engine::Ray ray(shots->startPosition, d);
    float enter = 0;
    // A ray along the plane keeps the keeper on the shot's start.
    Vector3 p = shots->startPosition;
    // Raycast also answers false for a plane behind the start. The negative distance is still good
    // then, so the point is taken there too.
    if (g.Raycast(ray, enter) || enter < 0) p = ray.GetPoint(enter);
    // The plane faces back along the shot rather than along the goal, so the shooter is on its
    // positive side. OnShot relies on that when it measures the distance from the shot's start.
    GKPlane = Plane(-d, p);
    if (GKPlaneCenter) {
      GKPlaneCenter->SetPosition(p);
      // A shot without direction gives a zero normal, from which no rotation can be built, so the
      // old rotation stays.
      if (GKPlane.normal.sqrMagnitude() > 0) GKPlaneCenter->SetRotation(engine::Quaternion::LookRotation(GKPlane.normal));
    }
  }

  if (GKGraphics) {
    // Hidden and shown again so that its animator starts afresh.
    GKGraphics->SetActive(false);
    GKGraphics->SetActive(true);
    if (GKPlaneCenter) GKGraphics->transform()->SetPositionAndRotation(GKPlaneCenter->position(), GKPlaneCenter->rotation());
  }
  // Keeps CheckAutoPlunge quiet until OnShot has computed a target for the new shot. Stopping the
  // routines keeps an idle change left from the last shot from cutting into the new start pose.
  strikerHasShot = false;
  StopAllRoutines();

  // The one draw from the shared generator per prepared shot; a replay shows
  // the same idle again.
  if (!isReplay) randomIdleId = data.universalRandom.Next(0, 10);
  // Leaves only after the draw above, so a keeper without a model still advances the shared
  // generator by the same amount.
  if (!animatorHandler) return;
  switch (randomIdleId) {
    case 0:
      animatorHandler->PlayAnimation("Idle_Start");
      break;
    case 1:
      animatorHandler->PlayAnimation("Idle_Start_02");
      // The waiting time comes from the engine's own generator, not the shared one, so this
      // variation leaves the match's sequence untouched.
      StartRoutine(ChangeIdleAnim("Idle", 1, Clock() + engine::Random::Range(0.4f, 1.0f)));
      break;
    case 2:
      animatorHandler->PlayAnimation("Idle_Start_03");
      StartRoutine(ChangeIdleAnim("Idle", 1, Clock() + engine::Random::Range(0.5f, 1.0f)));
      break;
    case 3:
      animatorHandler->PlayAnimation("Idle_Start_04");
      break;
    default:
      animatorHandler->PlayAnimation("Idle");
      break;
  }
}

// The name is taken by value because the routine goes on after its caller has returned. It waits
// until endTime but stops early when a dive starts, that is, when plungeEnded turns false.
engine::Routine GoalkeeperBehaviour::ChangeIdleAnim(std::string anim, float animSpeed, float endTime) {
  // The match record belongs to the match controller, which may go while this
  // waits (the keeper can outlive it): the record goes with it, and the idle
  // is left as it is.
  GameplayManager* gameplay = GameplayManager::Get();
  // The manager is watched only when the record is its own. For another record there is no owner
  // to watch, and the owned flag tells that case from an owner that has gone.
  const engine::Ref<GameplayManager> owner =
      gameplay != nullptr && stateData_ == &gameplay->GetStateData() ? gameplay : nullptr;
  const bool owned = static_cast<bool>(owner);
  while (Clock() < endTime && (stateData_ == nullptr || stateData_->plungeEnded)) {
    co_await engine::NextFrame{};
    // Must come straight after the wait, before the loop condition reads the record again.
    if (owned && !owner) {
      stateData_ = nullptr;
      co_return;
    }
  }
  // A dive started meanwhile keeps its own animation.
  if (stateData_ != nullptr && !stateData_->plungeEnded) co_return;
  if (!animatorHandler) co_return;
  animatorHandler->CrossFade(anim, static_cast<int32_t>(kIdleFadeLayer));
  animatorHandler->SetFloatParameter("IdleSpeed", animSpeed);
}

void GoalkeeperBehaviour::OnShot(GameplayManagerStateData& stateData, const Player::PlayerShots::ShotData& shot,
                                 Ball::BallPhysics& ball, float delay) {
  stateData_ = &stateData;
  const Vector3 v = ball.velocity;
  const Vector3 a = ball.constAccel;
  const Vector3 n = GKPlane.normal;
  const float vn = v.x * n.x + v.z * n.z;
  const float an = a.x * n.x + a.z * n.z;
  // Distance the ball has to cover along the normal, ending 0.4 short of the keeper plane. Speed
  // and acceleration along the normal are taken from x and z only.
  const float D = GKPlane.GetDistanceToPoint(shot.start) - kPlaneOffset;

  float t = 0;
  // Without acceleration along the normal the quadratic below would divide by zero, so the time is
  // plain distance over speed: 20 m at a normal speed of -25 gives 0.8 s.
  if (std::fabs(an) < 0.00001f) {
    t = delay - D / vn;
  } else {
    // Solves D + vn t + an t²/2 = 0. With D 20, vn -25 and an 5, b is -5 and r about 4.12, so the
    // roots are 9.12 and 0.88, and the earlier one that is not negative counts. If the ball turns
    // back before the plane, the root is not a number and the check below catches it.
    const float b = vn / an;
    const float r = std::sqrt(b * b - 2 * D / an);
    const float t1 = r - b, t2 = -b - r;
    t = t1 < 0 ? t2 : (t2 < 0 ? t1 : std::min(t1, t2));
    t += delay;
  }
  const float now = Clock();
  const float T0 = t - delay;
  willBeGoal = std::fabs(shot.finalTarget.x) < 4.05f && shot.finalTarget.y < 2.28f;
  // The negated comparisons also reject values that are not numbers. Each target and time field is
  // still filled, so nothing from the previous shot is left for a later dive.
  if (!Finite(t) || !(T0 >= 0) || !(D > 0)) {
    // The ball never crosses the keeper plane: nothing to dive for.
    strikerHasShot = false;
    gkPlaneBallIntersectTime = 0;
    ballETA = now;
    extraTime = 0;
    backDisplace = Vector3::zero();
    perfectPlungeTarget = perfectPlungeTargetInPlane = ball.GetPosition();
    GKPlaneShadow = Plane(n, GKCenter() + n * kPlaneOffset);
    return;
  }
  gkPlaneBallIntersectTime = T0;
  // Time the ball needs for the plane's offset at its average speed: 0.4 * 0.8 / 20 = 0.016 s. The
  // arrival time is set earlier by this much.
  const float q = kPlaneOffset * T0 / D;

  perfectPlungeTarget = perfectPlungeTargetInPlane = FlightPosition(ball, T0);
  strikerHasShot = true;
  ballETA = now + t - q;
  GKPlaneShadow = Plane(n, GKCenter() + n * kPlaneOffset);
  extraTime = 0;
  backDisplace = Vector3::zero();

  if (willBeGoal && perfectPlungeTarget.y > kGoalHeight) {
    // A dipping shot: met on its way down, when it is back at bar height.
    const float ay = a.y + ball.gravity.y;
    const float s = std::sqrt(v.y * v.y + 4 * (ay / 2) * kDipMeetHeight);
    const float k = kPlaneOffset / v.z;
    // The ball passes the meeting height twice, and the larger root is the pass on the way down.
    // With an upward speed of 10 and an acceleration of -10 the roots are about 0.27 and 1.73 s.
    // Both are shifted by the time the offset takes along z.
    const float T = std::max((s - v.y) / ay - k, (-v.y - s) / ay - k);
    // A ball that never climbs to the meeting height gives no number here and keeps the plain
    // crossing point.
    if (Finite(T)) {
      perfectPlungeTargetInPlane = FlightPosition(ball, T);
      ballETA = now + T + delay - q;
      gkPlaneBallIntersectTime = T;
      backDisplace = perfectPlungeTargetInPlane - perfectPlungeTarget;
      extraTime = T + delay - t;

      // How far the keeper may reach back: more for a ball crossing from one side to the other.
      Player::PlayerShots* shooter =
          &ball == stateData.ballPhysics.get() ? stateData.playerShots.get() : stateData.otherPlayerShots.get();
      float reach = 0.2f;
      if (shooter) {
        const float sx = transform()->InverseTransformPoint(shooter->lastShot.finalTarget).x;
        const float rx = shooter->lastShot.start.x;
        // Opposite signs mean the shot starts on one side and ends on the other. With sx at 1.83,
        // half of the goal's half width, the reach is 0.2 + 0.5 * 2.2 = 1.3, or 2.2 for the other
        // goalkeeper.
        if (rx * sx < 0) {
          const float side = stateData.otherGoalkeeper.get() == this ? 4.0f : 2.2f;
          reach = 0.2f + Mathf::Clamp01(std::fabs(sx) / kGoalHalfWidth) * side;
        }
      }
      const float length = backDisplace.magnitude();
      // The meeting point is pulled back toward the plane crossing until it is in reach, and the
      // arrival time moves with it. For a length of 2 and a reach of 1.3, f is 0.65, so 35 percent
      // of the extra time comes off the arrival.
      if (length > reach) {
        const float f = reach / length;
        backDisplace = backDisplace * f;
        perfectPlungeTargetInPlane = perfectPlungeTarget + (perfectPlungeTargetInPlane - perfectPlungeTarget) * f;
        const float e = (1 - f) * extraTime;
        ballETA -= e;
        gkPlaneBallIntersectTime -= e;
        extraTime = e;
        const float h = perfectPlungeTargetInPlane.y - kGoalHeight;
        const Vector3 m = perfectPlungeTargetInPlane;
        // A point still above the bar is out of the keeper's normal height, so he is raised by at
        // most 0.1 and the ball is led to the meeting point. In the first case the ball's end
        // height is also capped at 2.666 and the correction is spread over the last 0.2 s.
        if (h > 0.1f) {
          backDisplace.y += 0.1f;
          ball.LerpToPosition(Vector3{m.x, std::min(2.666f, m.y), m.z}, ballETA - 0.2f, ballETA, 0.08f);
        } else {
          backDisplace.y += h;
          ball.LerpToPosition(Vector3{m.x, std::min(h + 2.566f, m.y), m.z}, ballETA, ballETA, 0.08f);
        }
      }
      // The shadow plane follows the new meeting point; left at its usual place it would trigger
      // the save in CheckPlunge before the ball gets there.
      GKPlaneShadow = Plane(n, GKCenter() + n * GKPlane.GetDistanceToPoint(perfectPlungeTarget + backDisplace));
    }
  }

  const float speed = engine::Random::Range(0.8f, 1.1f);
  const float end = now + engine::Random::Range(0.0f, 0.2f);
  StartRoutine(ChangeIdleAnim("Idle_02", speed, end));
}

// ---------------------------------------------------------------------------
// Dive starts.

bool GoalkeeperBehaviour::ReportCondition(const GameplayManagerStateData& data) const {
  // Only the player's own keeper reports, and only with a server connection: AI and practice dives
  // stay on the device.
  return Svc().ServerConnectionExists() && isPlayerGK() && !data.aiEnabled && !data.isPractice;
}

float GoalkeeperBehaviour::ReportTime(GameplayManagerStateData& data, bool ballSaved) const {
  // The time has two meanings: match time for a save, and seconds since the other ball's shot
  // otherwise. A reader needs the saved flag to tell them apart.
  if (ballSaved) return data.controller().GetMatchTime();
  return Clock() - (data.otherBallPhysics ? data.otherBallPhysics->startShotTime : 0.0f);
}

void GoalkeeperBehaviour::Report(GameplayManagerStateData& data, bool ballSaved, float time, bool withSwipe) {
  // Sends the dive fields as they stand, so it has to follow startPlunge and
  // DropSaveWithoutAnimation. The match record goes along only for a dive made by a swipe.
  Svc().SendGoalkeeperOutcome(ballSaved, plungeTarget, time, plungeAnimationId, plungeHitboxId, plungeDeltaMovement,
                              plungeSpeed, plungeMirrored, false, withSwipe ? &data : nullptr);
}

void GoalkeeperBehaviour::NewAutoRefereeRecord(GameplayManagerStateData& data) {
  RefereeGoalkeeperData record;
  record.autoOrnullPlunge = true;
  if (data.otherPlayerShots) record.lastShotFinalTarget = data.otherPlayerShots->lastShot.finalTarget;
  record.goalKeeperPosition = Graphics()->position();
  record.perfectPlungeTarget = perfectPlungeTarget;
  record.perfectLocalPlungeTarget = ToGraphics(perfectPlungeTarget);
  // There is a single shared record, so each automatic or missing dive replaces the one before.
  RefereeGoalkeeperData::LastRefereeGKData = record;
}

// CheckPlunge uses plungeAnimationId as an index while willBlock is set. Clearing the flag for an
// index outside the list keeps that access in range, so each dive start calls this.
void GoalkeeperBehaviour::DropSaveWithoutAnimation() {
  if (willBlock && (plungeAnimationId < 0 || plungeAnimationId >= static_cast<int32_t>(animations.size())))
    willBlock = false;
}

void GoalkeeperBehaviour::Plunge(GameplayManagerStateData& data) {
  stateData_ = &data;
  StopAllRoutines();
  // The target must be known before startPlunge. Without inputs the previous plungeTarget stays in
  // use.
  if (data.goalkeeperInputs) computePlungeTarget(data, data.goalkeeperInputs->lastTouch);
  startPlunge(data, false, false);
  DropSaveWithoutAnimation();
  const bool saved = willBlock;
  if (ReportCondition(data)) Report(data, saved, ReportTime(data, saved), true);
}

bool GoalkeeperBehaviour::CheckAutoPlunge(GameplayManager& gameplaymanager, GameplayManagerStateData& data) {
  stateData_ = &data;
  if (gameplaymanager.UseReplay && !gameplaymanager.IsReplay) return false;
  if (data.otherBallPhysics && data.otherBallPhysics->wallCollided) return false;
  // The lead opens the window 0.23 s before the ball arrives; there is no upper end here. A shot
  // judged to miss the goal is left alone.
  if (!strikerHasShot || !willBeGoal || Clock() < ballETA - kAutoDiveLead) return false;
  // Measured in the model's own frame, so the limits hold whichever way the keeper faces.
  const Vector3 local = ToGraphics(perfectPlungeTarget);
  if (std::fabs(local.x) > kAutoDiveHalfWidth || local.y > kAutoDiveHeight) return false;

  StopAllRoutines();
  // The save is decided before the dive starts, and is taken back below only if no animation was
  // found. The report therefore carries the final value.
  willBlock = true;
  plungeTarget = perfectPlungeTarget;
  startPlunge(data, false, false);
  DropSaveWithoutAnimation();
  NewAutoRefereeRecord(data);
  if (ReportCondition(data)) Report(data, willBlock, ReportTime(data, willBlock), false);
  return true;
}

void GoalkeeperBehaviour::sendNullPlunge(GameplayManager& /*gameplaymanager*/, GameplayManagerStateData& data) {
  if (!ReportCondition(data)) return;
  hasSendedPlunge = true;
  NewAutoRefereeRecord(data);
  // An index of -1 and the largest float as time stand for no dive at all.
  Svc().SendGoalkeeperOutcome(false, Vector3::zero(), kLargestFloat, -1, 0, Vector2::zero(), 0, false, false, nullptr);
}

void GoalkeeperBehaviour::computePlungeTargetAi(bool shouldCatch, Vector3 target) {
  willBlock = shouldCatch;
  plungeTarget = target;
}

void GoalkeeperBehaviour::PlungeAi(GameplayManagerStateData& data) {
  stateData_ = &data;
  // The target set by computePlungeTargetAi is held inside the goal mouth, so an x of 4.2 becomes
  // 3.66. The depth is left as given.
  plungeTarget.x = Mathf::Clamp(plungeTarget.x, -kGoalHalfWidth, kGoalHalfWidth);
  plungeTarget.y = Mathf::Clamp(plungeTarget.y, 0.0f, kGoalHeight);
  startPlunge(data, true, false);
  DropSaveWithoutAnimation();
}

void GoalkeeperBehaviour::PlungeMP(GameplayManagerStateData& data, int32_t animationId, int32_t /*hitboxId*/,
                                   Vector2 deltaMovement, float speed, bool mirrored, bool ballSaved, Vector3 target) {
  stateData_ = &data;
  StopAllRoutines();
  // The animation, movement and speed are taken over as received instead of being chosen here, so
  // this side shows the same dive.
  plungeAnimationId = animationId;
  plungeDeltaMovement = deltaMovement;
  plungeSpeed = speed;
  plungeMirrored = mirrored;
  plungeTarget = target;
  willBlock = ballSaved;
  if (data.ballPhysics) data.ballPhysics->canUseLerp = willBlock;
  DropSaveWithoutAnimation();
  // With an unusable index the keeper stays as he is, and the call above has already withdrawn the
  // save.
  if (plungeAnimationId < 0 || plungeAnimationId >= static_cast<int32_t>(animations.size()) || !animatorHandler) return;
  const float started = data.ballPhysics ? data.ballPhysics->startShotTime : Clock();
  // The time left is the flight time minus what has passed since the shot: 0.8 s with 0.3 s gone
  // leaves 0.5 s. A late message can make it zero or negative, in which case Play applies the
  // whole movement at once.
  animations[static_cast<size_t>(plungeAnimationId)].Play(*this, willBlock, *animatorHandler,
                                                            gkPlaneBallIntersectTime - (Clock() - started),
                                                            deltaMovement, speed, mirrored, backDisplace, true);
}

void GoalkeeperBehaviour::PlungeTutorial(GameplayManagerStateData& data) {
  stateData_ = &data;
  willBlock = true;
  // Aims at the reachable meeting point, which differs from the plane crossing for dipping shots.
  plungeTarget = perfectPlungeTargetInPlane;
  startPlunge(data, false, true);
  DropSaveWithoutAnimation();
}

// ---------------------------------------------------------------------------
// The save.

bool GoalkeeperBehaviour::CheckPlunge(Ball::BallPhysics& ball) {
  // Runs first because the index is used right below. The method returns false while a save is
  // still pending and true once the dive has played out.
  DropSaveWithoutAnimation();
  ball.willBeBlocked = willBlock;
  // The save happens when the ball's predicted position is no longer on the shooter's side of the
  // shadow plane. gkCollided keeps a ball from being turned away twice.
  if (willBlock && !ball.gkCollided && !GKPlaneShadow.GetSide(ball.GetNextPosition(-1))) {
    const GoalkeeperAnimation& anim = animations[static_cast<size_t>(plungeAnimationId)];
    Vector3 F = anim.extraForce;
    // Always drawn, so both devices stay in step.
    const int32_t c = rng.Next(180, 195);
    const float height = ball.GetPosition().y;
    const float speed = ball.velocity.magnitude();
    // Fast shots only: a draw of 185 asks for more than 18.5, or 16.7 for a ball below 0.5.
    const float threshold = height < 0.5f ? static_cast<float>(c) * 0.1f - 1.8f : static_cast<float>(c) * 0.1f;
    // A dive with its own extra force keeps it. The draws inside depend on height and speed, so
    // both devices must agree on those for their generators to stay in step.
    if (F.ExactlyEquals(Vector3::zero()) && speed > threshold) {
      bool down = false;
      // The force is drawn before the choice, so all outcomes use up these draws. A choice of 10
      // leaves no force, 50 sends the ball down and 90 keeps the drawn force.
      if (height < 0.95f) {
        F.y = static_cast<float>(rng.Next(40, 47)) * 0.1f;
        F.z = -6.4f;
        F.x = static_cast<float>(rng.Next(0, 3)) * 0.1f;
        const int32_t p = rng.Next(0, 100);
        if (p <= 12)
          F = Vector3::zero();
        else if (p <= 67)
          down = true;
      } else {
        const int32_t p = rng.Next(0, 100);
        // Between 0.95 and 1.8 the ball is either sent down or gets no force; from 1.8 up it may
        // be pushed upward but is never sent down.
        if (height < 1.8f) {
          down = p >= 81;
        } else if (p >= 31) {
          F.y = static_cast<float>(rng.Next(32, 38)) * 0.1f;
          F.x = static_cast<float>(rng.Next(55, 510)) * 0.001f;
          F.z = -5.5f;
        }
      }
      if (down) {
        F.z = -6.8f;
        F.y = static_cast<float>(rng.Next(77, 80)) * -0.1f;
        F.x = static_cast<float>(rng.Next(80, 90)) * 0.01f;
      }
    }
    if (F.ExactlyEquals(Vector3::zero()) && Svc().IsInHardTutorial()) F = Vector3{0.4f, 4.5f, -4.5f};
    // Forces are written for the unmirrored dive in the model's frame, so the side is flipped
    // before the rotation into the world. A direct shot never gets a downward push.
    if (plungeMirrored) F.x = -F.x;
    if (ball.lastHit.lastShotData.directShot) F.y = std::fabs(F.y);
    F = Graphics()->rotation() * F;
    const Vector3 normal = GKPlaneCenter ? GKPlaneCenter->forward() : Vector3::forward();
    Ball::BallPhysics::BounceAxes axes{anim.useBounceForce.x, anim.useBounceForce.y, anim.useBounceForce.z};
    ball.OnGKImpact(perfectPlungeTargetInPlane, normal, 0.0166666f, F, axes);
    // The save is used up, so later calls skip this block and only wait for the dive to end.
    willBlock = false;
  }
  if (willBlock) return false;

  const engine::Animator* animator = animatorHandler ? animatorHandler->MasterAnimator() : nullptr;
  // Without an animator there is nothing to wait for, so the dive counts as finished.
  if (animator == nullptr) return true;
  const engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
  // During a blend the current state can still be Idle while the dive is fading in, so the next
  // state must be idle as well.
  if (current.IsTag("Idle") &&
      (!animator->IsInTransition(0) || animator->GetNextAnimatorStateInfo(0).IsTag("Idle")))
    return true;
  // Normalized time times length is the time played in seconds: 0.8 of a 2 s clip is 1.6, which
  // ends the dive before its clip does.
  return current.normalizedTime * current.length > 1.5f;
}

}  // namespace Rerora::Goalkeeper
