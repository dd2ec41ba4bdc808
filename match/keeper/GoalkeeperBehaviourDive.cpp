// The keeper's own dive: every dive of the catalogue that can reach the
// target in time is a candidate; the best one is played and recorded for the
// dive report.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "match/anim/AnimatorHandler.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperUtils.h"

namespace Rerora::Goalkeeper {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// Converts a pose's frame number to seconds of clip time: frame 18 is reached after 0.3 s at
// normal speed.
constexpr float kFramesPerSecond = 60.0f;

// Truncation toward zero that cannot overflow.
int32_t Trunc(float v) {
  // A zero limit can make a ratio 0/0; the cast of NaN to an integer is undefined, so it scores 0.
  if (std::isnan(v)) return 0;
  // Casting a float outside the int32_t range is undefined too, so a huge distance ends as -1e9
  // points.
  return static_cast<int32_t>(std::clamp(v, -1.0e9f, 1.0e9f));
}

}  // namespace

// Rates how little the dive must be shifted: 75 points for none, 40 of them for sideways and 35
// for upward movement. Each share falls linearly to 0 at the animation's limit and goes negative
// beyond it.
int32_t GoalkeeperBehaviour::getDisplacementsPoints(const AnimData& data, const GoalkeeperAnimation& a) {
  const float x = data.deltaMovementFull.x, y = data.deltaMovementFull.y;
  float yp = 0;
  if (y < 0) {
    // Downward movement starts from a smaller share, from nearly 25 points just below zero down to
    // 5 at a drop of 1 or more.
    const int32_t b = Trunc(5 + 20 * Mathf::Clamp01(y + 1));
    yp = static_cast<float>(b) * (1 - y / a.minYMovment);
  } else {
    yp = 35 * (1 - y / a.maxMovement.y);
  }
  const float xp = 40 * (1 - std::fabs(x) / a.maxMovement.x);
  return Trunc(yp) + Trunc(xp);
}

// Gives 30 points at speed 1, falling to 0 at minSpeed or maxSpeed, whichever side the speed lies
// on. With maxSpeed 1.5, a speed of 1.25 is half-way and gets 15.
int32_t GoalkeeperBehaviour::getSpeedPoints(const AnimData& data, const GoalkeeperAnimation& a) {
  const float s = data.speed;
  const float r = s < 1 ? (1 - s) / (1 - a.minSpeed) : (s - 1) / (a.maxSpeed - 1);
  return Trunc(30 * (1 - r));
}

int32_t GoalkeeperBehaviour::Score(const AnimData& data) {
  if (data.anim == nullptr) return std::numeric_limits<int32_t>::min() / 4;
  // The best total is 135. Each unit of distance from the main pose costs 7.5 points, so a
  // distance of 2 leaves 15 of that last 30.
  return getDisplacementsPoints(data, *data.anim) + getSpeedPoints(data, *data.anim) +
         Trunc(30 * (1 - 0.25f * data.distanceFromMain));
}

int32_t GoalkeeperBehaviour::Compare(const AnimData& x, const AnimData& y) const {
  const int32_t sx = Score(x), sy = Score(y);
  return sx > sy ? 1 : (sx < sy ? -1 : 0);
}

// Besides returning the sideways and vertical shift, a successful call stores the depth part in
// backDisplace; the early returns leave backDisplace untouched.
Vector2 GoalkeeperBehaviour::CalculateNewDisplacement(int32_t animId, int32_t hitboxId) {
  if (animId < 0 || animId >= static_cast<int32_t>(animations.size())) return Vector2::zero();
  const GoalkeeperAnimation& anim = animations[static_cast<size_t>(animId)];
  KeeperAnim* twin = nullptr;
  // The twin is matched by clip name; if several share it, the last one wins.
  for (KeeperAnim& k : newAnimations)
    if (k.clipName == anim.clipName) twin = &k;
  if (twin == nullptr) {
    engine::Debug::LogError("Animation not found! -> Anim name : " + anim.clipName);
    return Vector2::zero();
  }
  if (hitboxId < 0 || hitboxId >= static_cast<int32_t>(anim.hitboxes.size())) return Vector2::zero();
  const int32_t frameIndex = anim.hitboxes[static_cast<size_t>(hitboxId)].frame;
  const Frame* frame = twin->GetFrame(frameIndex, false);
  const engine::Animator* animator = animatorHandler ? animatorHandler->MasterAnimator() : nullptr;
  if (frame == nullptr || animator == nullptr) {
    // The catalogue refuses such dives; an asset built in code may still lack the frame.
    engine::Debug::LogError("Animation frame not found! -> Anim name : " + anim.clipName + " frame " +
                            std::to_string(frameIndex));
    return Vector2::zero();
  }
  Vector3 d = twin->GetBestHitBoxDisplace(*frame, *animator, perfectPlungeTargetInPlane);
  // A dive with no downward allowance may sink by 0.05 at most.
  if (anim.minYMovment == 0) d.y = std::max(-0.05f, d.y);
  backDisplace = animatorHandler->transform()->forward() * d.z;
  return Vector2{d.x, d.y};
}

// Sorts the reachable dives into three classes, picks one, then plays and records it. The target,
// ballETA and the willBlock, wasWalidSwipe and tooSoon flags must be set before the call.
void GoalkeeperBehaviour::startPlunge(GameplayManagerStateData& data, bool isABot, bool isTutorial) {
  stateData_ = &data;
  const GoalkeeperUtils::GridPoint cell = GoalkeeperUtils::WorldToGrid(*Graphics(), plungeTarget, willBeGoal);
  MatchServices& services = GameplayManager::Services();
  const float impact = ballETA - services.GameClockTime();
  perfectAnimsCount = willBlockAnimsCount = validAnimsCount = 0;
  const bool opp = data.otherGoalkeeper.get() == this;
  // The keeper held as otherGoalkeeper faces ballPhysics; the other keeper faces otherBallPhysics.
  Ball::BallPhysics* ball = opp ? data.ballPhysics.get() : data.otherBallPhysics.get();
  const int32_t oppAppVersion = data.controller().opponentAppVersion;

  GoalkeeperAnimation::Collision hit;
  for (GoalkeeperAnimation& anim : animations) {
    if (!anim.CheckCollision(cell.column, cell.row, cell.offset, impact, true, hit, opp, oppAppVersion)) continue;
    // Playback speed for a dive that will not save: a valid swipe in good time plays fastest, and
    // tooSoon counts only when the swipe was valid.
    float factor = 1;
    if (anim.clipName.find("SaveHigh_Far_03") != std::string::npos)
      factor = !wasWalidSwipe ? 0.95f : (tooSoon ? 1.0f : 1.18f);
    else
      factor = !wasWalidSwipe ? 1.0f : (tooSoon ? 1.07f : 1.36f);
    Vector2 move = hit.deltaMovement;
    if (!willBlock && !isABot) {
      // A dive that will not save goes where the swipe says, not onto the ball.
      if (plungeTarget.y > 0.5f) move.x = Mathf::Clamp(perfectPlungeTarget.x - plungeTarget.x, -0.5f, 0.5f);
      move.y = wasWalidSwipe ? move.y * 0.25f : 0;
    }
    AnimData candidate;
    candidate.anim = &anim;
    candidate.deltaMovement = move;
    // Scoring uses this untrimmed movement, so the adjustments to move above do not change the
    // ranking.
    candidate.deltaMovementFull = hit.deltaMovementFull;
    candidate.speed = willBlock ? hit.speed : factor;
    candidate.mirrored = hit.mirrored;
    candidate.hitboxId = hit.hitboxId;
    // Past 16 in a class the rest are left out, in catalogue order.
    if (hit.willBlock && hit.isMain) {
      candidate.distanceFromMain = 0;
      if (perfectAnimsCount < kMaxCandidates) perfectAnimations[static_cast<size_t>(perfectAnimsCount++)] = candidate;
    } else {
      candidate.distanceFromMain = anim.GetDistanceFromMain(Graphics()->position(), Graphics()->rotation(),
                                                            hit.mirrored, plungeTarget);
      if (hit.willBlock) {
        if (willBlockAnimsCount < kMaxCandidates)
          willBlockAnimations[static_cast<size_t>(willBlockAnimsCount++)] = candidate;
      } else if (validAnimsCount < kMaxCandidates) {
        validAnimations[static_cast<size_t>(validAnimsCount++)] = candidate;
      }
    }
  }
  // Cleared before the choice, so that -1 remains when no dive can reach the target.
  plungeAnimationId = plungeHitboxId = -1;

  auto best = [this](std::array<AnimData, kMaxCandidates>& list, int32_t count) {
    // Only the first count entries belong to this dive; later slots may hold candidates of an
    // earlier one. Equal scores keep catalogue order.
    std::stable_sort(list.begin(), list.begin() + count,
                     [this](const AnimData& x, const AnimData& y) { return Compare(x, y) > 0; });
  };
  const AnimData* chosen = nullptr;
  bool fromWillBlock = false;
  // The class outranks the score: a lower-scoring perfect dive still beats every other candidate.
  if (perfectAnimsCount > 0) {
    // Equally good: either device may play another one; the report says which.
    chosen = &perfectAnimations[static_cast<size_t>(engine::Random::Range(0, perfectAnimsCount))];
  } else if (willBlockAnimsCount > 0) {
    best(willBlockAnimations, willBlockAnimsCount);
    chosen = &willBlockAnimations[0];
    fromWillBlock = true;
    if (services.IsInHardTutorial()) {
      // Searches from the worst-ranked up; if the clip is not among the candidates, the
      // best-scoring dive stays chosen.
      for (int32_t i = willBlockAnimsCount; i-- > 0;) {
        if (willBlockAnimations[static_cast<size_t>(i)].anim->clipName == "SaveHigh_Near_02") {
          chosen = &willBlockAnimations[static_cast<size_t>(i)];
          break;
        }
      }
    }
  } else if (validAnimsCount > 0) {
    best(validAnimations, validAnimsCount);
    chosen = &validAnimations[0];
  } else {
    // The movement, speed and mirroring of the previous dive stay as they were.
    return;
  }

  // The candidate points into animations, so the pointer difference is its catalogue index.
  plungeAnimationId = static_cast<int32_t>(chosen->anim - animations.data());
  plungeHitboxId = chosen->hitboxId;
  float speed = chosen->speed;
  Vector2 move = chosen->deltaMovement;
  if (isTutorial || willBlock) {
    // Timed so the touching frame meets the ball at the keeper plane.
    const float frameTime =
        static_cast<float>(chosen->anim->hitboxes[static_cast<size_t>(plungeHitboxId)].frame) / kFramesPerSecond;
    // Flight time still to go: crossing at 0.5 s with 0.2 s flown leaves 0.3 s, so a pose at frame
    // 21 (0.35 s) plays at about 1.17.
    const float left = gkPlaneBallIntersectTime - (ball ? ball->shotTime() : 0.0f);
    // With no time left the candidate's own speed stands, which also avoids dividing by zero.
    if (left > 0) speed = frameTime / left;
    move = CalculateNewDisplacement(plungeAnimationId, plungeHitboxId);
    if (isTutorial && fromWillBlock) move += Vector2{0.2f, 0.05f};
  }
  if (animatorHandler)
    chosen->anim->Play(*this, willBlock, *animatorHandler, impact, move, speed, chosen->mirrored, backDisplace,
                       isABot);
  // Recorded after the retiming, so these fields hold what was passed to Play, even when there is
  // no animator to play it.
  plungeDeltaMovement = move;
  plungeSpeed = speed;
  plungeMirrored = chosen->mirrored;
}

}  // namespace Rerora::Goalkeeper
