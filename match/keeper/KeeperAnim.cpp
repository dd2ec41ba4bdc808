/*
 * Matches a dive's hit boxes to a ball and plays the dive. ComputeBestCollider scores the boxes of
 * all frames through ComputeNeededDisplace and returns a frame and a world movement, the kind of
 * values Play takes; GetBestHitBoxDisplace chooses within one given frame and stays in keeper
 * space. Play packs its arguments and starts PlayInternal, a routine that slides the body, may
 * hold the pose and then recovers. Because ComputeNeededDisplace draws random numbers, equal
 * inputs can give different choices.
 */
#include "match/keeper/KeeperAnim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "match/control/GameplayManager.h"
#include "match/control/MatchServices.h"
#include "match/keeper/GoalkeeperBehaviour.h"

namespace Rerora::Goalkeeper {

using engine::Mathf;
using engine::Vector3;

namespace {

// Also marks "no hit box chosen yet" in GetBestHitBoxDisplace.
constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kBallRadius = 0.126f;
// Beyond these a hit box's reach counts: sideways from 1.464 m, up from 1.22 m.
constexpr float kSideReachStart = 1.464f;
// 1.464 + 2.196 = 3.66, so before the random factor the side reach has full weight at 3.66 m.
constexpr float kSideReachSpan = 2.196f;
constexpr float kHighReachStart = 1.22f;

// The frame model's dives hold their touching pose this long and take back
// their height over this long.
constexpr float kHoldTime = 0.03f;
constexpr float kRecoverTime = 0.3f;
constexpr float kCrossFade = 0.05f;

float Lateral(const HitBox& h) { return h.offset.x + h.boneOffset.x; }
float Height(const HitBox& h) { return h.offset.y + h.boneOffset.y; }

// a / b, with a limit of 0 (authored so) read as an unreachable bound.
float Ratio(float a, float b) {
  // Zero over zero gives 0 instead of NaN.
  if (b != 0) return a / b;
  return a > 0 ? kFloatMax : (a < 0 ? -kFloatMax : 0.0f);
}

// Towards zero, inside what an int holds.
int32_t Truncated(float x) {
  // NaN passes through std::clamp, and casting it or an out-of-range float to an int is undefined,
  // so both are dealt with first. The 1e9 bound also lets two such terms be added within 32 bits.
  if (std::isnan(x)) return 0;
  return static_cast<int32_t>(std::clamp(x, -1e9f, 1e9f));
}

}  // namespace

bool Frame::HasHitBox(int32_t colliderHash) const { return GetHitBox(colliderHash) != nullptr; }

// Returns the first match, pointing into the vector; adding or deleting hit boxes can invalidate
// it.
const HitBox* Frame::GetHitBox(int32_t colliderHash) const {
  if (!hitBoxes) return nullptr;
  for (const HitBox& h : *hitBoxes)
    if (h.colliderHash == colliderHash) return &h;
  return nullptr;
}

void Frame::AddHitBox(const HitBox& hitBox) {
  if (!hitBoxes) hitBoxes.emplace();
  hitBoxes->push_back(hitBox);
}

// Removes all boxes with this hash, duplicates included. The list may end up empty, and the next
// ClearGargabe then drops the frame.
void Frame::DeleteHitBox(int32_t colliderHash) {
  if (!hitBoxes) return;
  std::erase_if(*hitBoxes, [colliderHash](const HitBox& h) { return h.colliderHash == colliderHash; });
}

const Frame* KeeperAnim::FindFrame(int32_t index) const {
  for (const Frame& frame : frames)
    if (frame.index == index && frame.hitBoxes && !frame.hitBoxes->empty()) return &frame;
  return nullptr;
}

void KeeperAnim::Initialize(const engine::Animator& animator) {
  nameHash = engine::StringToHash(GoalkeeperAnimation::StatePath(clipName, false));
  nameHashMirrored = engine::StringToHash(GoalkeeperAnimation::StatePath(clipName, true));
  // A negative duration means not set. One given beforehand is kept, and if no clip has this name
  // the value stays negative.
  if (duration < 0) {
    if (const auto& controller = animator.runtimeAnimatorController()) {
      for (const auto& clip : controller->animationClips()) {
        if (clip && clip->name == clipName) {
          duration = clip->length;
          break;
        }
      }
    }
  }
}

void KeeperAnim::ClearGargabe() {
  // Runs backwards so that an erase shifts only frames already visited.
  for (size_t i = frames.size(); i-- > 0;)
    if (!frames[i].hitBoxes || frames[i].hitBoxes->empty()) frames.erase(frames.begin() + static_cast<ptrdiff_t>(i));
}

// The cleaning comes first, so a frame created here must get a hit box before the next call, even
// one for another index, or it is erased. Both erasing and appending can invalidate pointers
// returned earlier.
Frame* KeeperAnim::GetFrame(int32_t index, bool autoCreate) {
  ClearGargabe();
  for (Frame& frame : frames)
    if (frame.index == index) return &frame;
  if (!autoCreate) return nullptr;
  Frame frame;
  frame.index = index;
  frames.push_back(std::move(frame));
  return &frames.back();
}

Vector3 KeeperAnim::ComputeNeededDisplace(Vector3 pos, const HitBox& hitbox, bool isReverse) const {
  const float hx = Lateral(hitbox);
  const float hy = Height(hitbox);
  // The box is taken to sit at -hx, or at +hx when the dive is reversed and can be mirrored.
  const float side = isReverse && canBeMirrored ? hx : -hx;
  const float r = engine::Random::Range(0.7f, 1.3f);
  float x = pos.x - side;
  // The reach grows linearly with distance. For hx = 2.562, scale 0.1 and r = 1 the weight is
  // 1.098 / 2.196 = 0.5 and the full reach 0.206, so the body stops 0.103 m short.
  if (std::fabs(hx) > kSideReachStart)
    x = Mathf::Lerp(x, x - Mathf::Sign(side) * (kBallRadius + 0.8f * hitbox.scale),
                    r * (std::fabs(hx) - kSideReachStart) / kSideReachSpan);
  float y = pos.y - hy;
  // Height and width weights multiply. For hy = 1.83 and |hx| = 2.745 with r = 1 the weight is 0.5
  // * 0.5 = 0.25; at |hx| = 1.83 it is 0 and the height is matched in full.
  if (hy > kHighReachStart)
    y = Mathf::Lerp(y, y - (0.1008f + 0.5f * hitbox.scale),
                    r * ((hy - kHighReachStart) / kHighReachStart) * Mathf::InverseLerp(1.83f, 3.66f, std::fabs(hx)));
  return Vector3{x, y, pos.z - hitbox.offset.z};
}

// Prefers a new box when the best so far would push the body down and the new one pushes it down
// less, such as -0.1 against -0.3. It applies only to low balls, and the new box must lie at
// nearly the same side distance or closer to the middle.
bool KeeperAnim::isBetterForNotPenetrating(const HitBox& newHitBox, const HitBox& bestHitBox, Vector3 collisionPoint,
                                           Vector3 newDisplacement, Vector3 bestDisplacement) {
  const float n = Lateral(newHitBox), o = Lateral(bestHitBox);
  return collisionPoint.y < 1.586f && (std::fabs(n - o) < 0.2f || std::fabs(n) < std::fabs(o)) &&
         bestDisplacement.y < 0 && bestDisplacement.y < newDisplacement.y;
}

// When the best so far has to lift the body, a higher box at nearly the same side distance takes
// over, since it generally needs less lift.
bool KeeperAnim::isBetterForHighJumps(const HitBox& newHitBox, const HitBox& bestHitBox, Vector3 /*collisionPoint*/,
                                      Vector3 /*newDisplacement*/, Vector3 bestDisplacement) {
  return bestDisplacement.y > 0 && Height(newHitBox) > Height(bestHitBox) &&
         std::fabs(Lateral(newHitBox) - Lateral(bestHitBox)) < 0.25f;
}

Vector3 KeeperAnim::GetBestHitBoxDisplace(const Frame& frame, const engine::Animator& animator,
                                          Vector3 collisionPoint) const {
  // Movements are computed from this local point, while the two preference tests get the world
  // point, whose y they compare with a world height.
  const Vector3 p = animator.transform()->InverseTransformPoint(collisionPoint);
  Vector3 best = Vector3::zero();
  float bestSq = kFloatMax;
  size_t b = 0;
  if (!frame.hitBoxes) return best;
  const std::vector<HitBox>& boxes = *frame.hitBoxes;
  for (size_t j = 0; j < boxes.size(); ++j) {
    const Vector3 m = ComputeNeededDisplace(p, boxes[j], p.x > 0);
    const float s = m.sqrMagnitude();
    // The first test accepts the first box before the others compare against a best that does not
    // exist yet. The preferences can override a shorter movement, so the order of the boxes
    // affects the result.
    if (bestSq == kFloatMax || isBetterForNotPenetrating(boxes[j], boxes[b], collisionPoint, m, best) ||
        isBetterForHighJumps(boxes[j], boxes[b], collisionPoint, m, best) || s < bestSq) {
      best = m;
      bestSq = s;
      b = j;
    }
  }
  return best;
}

KeeperAnim::BestCollider KeeperAnim::ComputeBestCollider(Vector3 collisionPoint, float collisionTime,
                                                         const engine::Animator& animator) const {
  const engine::Transform* keeper = animator.transform();
  const engine::Quaternion rotation = keeper->rotation();
  // Undoes only position and rotation, not scale, so turning the chosen movement by rotation at
  // the end gives world metres.
  Vector3 p = engine::Quaternion::Inverse(rotation) * (collisionPoint - keeper->position());
  p.z -= kBallRadius;
  BestCollider out;
  out.localPos = p;
  out.isReverse = p.x < 0;
  bool found = false;
  Vector3 best = Vector3::zero();
  for (const Frame& frame : frames) {
    if (!frame.hitBoxes) continue;
    // The playback speed that brings this frame at the collision.
    const float v = Ratio(static_cast<float>(frame.index) / 60.0f, collisionTime);
    // Speed 1 is ideal. Frame 30 with 0.4 s left needs v = 0.5 / 0.4 = 1.25; with maxSpeed 1.5
    // that scores 0.5 and adds 12 of 25 points. Slower speeds are rated from 0.5 at minSpeed up to
    // 1.
    const float speedScore = v < 1 ? Mathf::Lerp(0.5f, 1, Ratio(v - minSpeed, 1 - minSpeed))
                                   : Mathf::Lerp(0, 1, Ratio(maxSpeed - v, maxSpeed - 1));
    for (const HitBox& hitbox : *frame.hitBoxes) {
      const Vector3 m = ComputeNeededDisplace(p, hitbox, p.x > 0);
      // The share of the limit left unused: moving 0.2 of an allowed 0.5 gives 0.6, or 18 points.
      // Going past the limit, say 0.75 of 0.5, gives -15, so such a box is penalised but not
      // excluded.
      const float yScore = 1 - Ratio(m.y, m.y > 0 ? maxPositiveMovement.y : minNegativeMovment.y);
      const float xScore = 1 - Ratio(m.x, m.x > 0 ? maxPositiveMovement.x : minNegativeMovment.x);
      const int32_t score = (frame.isMain ? 15 : 0) + Truncated(25 * speedScore) + Truncated(30 * yScore) +
                            Truncated(30 * xScore);
      // found lets the first box win even with a negative score; after that the strict comparison
      // keeps the earlier box on a tie.
      if (!found || score > out.score) {
        found = true;
        out.score = score;
        out.bestFrame = frame.index;
        best = m;
      }
    }
  }
  out.bestDisplace = found ? rotation * best : Vector3::zero();
  return out;
}

void KeeperAnim::Play(GoalkeeperBehaviour& behaviour, engine::Animator& animator, Vector3 displace, int32_t frame,
                      float impactTime, bool isReverse, bool willBlock) const {
  const bool mirrored = isReverse && canBeMirrored;
  PlayData play;
  play.stateName = clipName + (mirrored ? "_mirrored" : "");
  play.stateHash = mirrored ? nameHashMirrored : nameHash;
  play.displace = displace;
  play.frame = frame;
  play.impactTime = impactTime;
  play.willBlock = willBlock;
  // With no wait the routine starts the state by name. A non-zero wait would be taken off
  // impactTime and lead to a cross-fade by hash.
  play.wait = 0;
  behaviour.StartRoutine(PlayInternal(engine::Ref<engine::Animator>(&animator), play));
}

// Runs in phases: slide to the ball, settle on the touching frame, hold if the shot is blocked,
// then recover. The animator can be destroyed while the routine is suspended, so it is tested
// again after each wait before use.
engine::Routine KeeperAnim::PlayInternal(engine::Ref<engine::Animator> animator, PlayData play) {
  auto gameDelta = [] { return GameplayManager::Services().GameClockDeltaTime(); };
  // A timed wait even of nothing: the dive starts on the next frame at the earliest.
  co_await engine::WaitForSeconds{play.wait};
  if (!animator) co_return;
  const float impactTime = play.impactTime - play.wait;
  const float f = static_cast<float>(play.frame) / 60.0f;
  // No time left: the touching frame and the whole movement at once, at normal speed.
  const bool timeLeft = impactTime > 0;
  // Frame 30 with 0.4 s left plays at 0.5 / 0.4 = 1.25, which brings it exactly at the impact.
  const float v = timeLeft ? f / impactTime : 1.0f;
  animator->applyRootMotion = true;
  animator->SetSpeed(v);
  if (play.wait != 0) {
    animator->CrossFadeInFixedTime(play.stateHash, kCrossFade, 0);
  } else {
    animator->Play(play.stateName, 0, 0);
  }
  animator->Update(0);
  engine::Transform* body = animator->transform();
  Vector3 applied = Vector3::zero();

  // Approach on the engine's frame time.
  if (timeLeft) {
    const Vector3 rate = play.displace / impactTime;
    float t = 0;
    while (t <= impactTime) {
      co_await engine::NextFrame{};
      if (!animator) co_return;
      const float dt = engine::Time::deltaTime();
      t += dt;
      body->SetPosition(body->position() + rate * dt);
      applied += rate * dt;
    }
  }
  // The loop stops on the first frame past impactTime and so overshoots: a 1 m slide over 0.1 s in
  // 0.04 s frames applies 1.2 m, and this takes 0.2 back. With no time left, applied is zero and
  // the whole movement happens here.
  body->SetPosition(body->position() + (play.displace - applied));
  applied = play.displace;
  // On to the touching frame: what the clip's time still lacks of it (never back).
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  // With no time left v is 1, so frame 30 asks for its full 0.5 s. Frame 0 can make v zero, and
  // the test avoids dividing by it.
  const float toFrame = (v > 0 ? f / v : 0.0f) - state.length * state.normalizedTime;
  animator->Update(std::max(0.0f, toFrame));

  if (play.willBlock) {
    animator->SetSpeed(0);
    float t = kHoldTime;
    // The pose is held for at least one frame, and for as long as the game clock stands still.
    do {
      co_await engine::NextFrame{};
      if (!animator) co_return;
      t -= gameDelta();
    } while (t > 0);
    animator->SetSpeed(v);
  }

  // Recover: the height is taken back, the sideways part stays.
  const float rateY = play.displace.y / kRecoverTime;
  float t = kRecoverTime;
  while (true) {
    co_await engine::NextFrame{};
    if (!animator) co_return;
    t -= gameDelta();
    animator->SetSpeed(Mathf::Lerp(v, 1, 1 - t / kRecoverTime));
    if (t <= 0) break;
    // The countdown follows the game clock but the sinking follows engine time, so the two may not
    // finish together; applied.y tracks the height still to be returned, and the last line settles
    // it.
    const float down = rateY * engine::Time::deltaTime();
    body->SetPosition(body->position() - Vector3{0, down, 0});
    applied.y -= down;
  }
  body->SetPosition(body->position() - Vector3{0, applied.y, 0});
}

bool KeeperAnim::IsInBounds(Vector3 displace, float colliderScale) const {
  auto axis = [colliderScale](float d, float positive, float negative) {
    // The limit is widened by colliderScale: with a limit of 1 and a scale of 0.2, a movement of
    // 1.1 still passes.
    if (d > 0) return d - colliderScale < positive;
    if (d < 0) return d + colliderScale > negative;
    return false;
  };
  return axis(displace.y, maxPositiveMovement.y, minNegativeMovment.y) &&
         axis(displace.x, maxPositiveMovement.x, minNegativeMovment.x);
}

}  // namespace Rerora::Goalkeeper
