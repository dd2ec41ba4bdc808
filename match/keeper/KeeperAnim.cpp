#include "match/keeper/KeeperAnim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Rerora::Goalkeeper {

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kBallRadius = 0.126f;
// Beyond these a hit box's reach counts: sideways from 1.464 m, up from 1.22 m.
constexpr float kSideReachStart = 1.464f;
constexpr float kSideReachSpan = 2.196f;
constexpr float kHighReachStart = 1.22f;

float Lateral(const HitBox& h) { return h.offset.x + h.boneOffset.x; }
float Height(const HitBox& h) { return h.offset.y + h.boneOffset.y; }

}  // namespace

bool Frame::HasHitBox(int32_t colliderHash) const { return GetHitBox(colliderHash) != nullptr; }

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
  for (size_t i = frames.size(); i-- > 0;)
    if (!frames[i].hitBoxes || frames[i].hitBoxes->empty()) frames.erase(frames.begin() + static_cast<ptrdiff_t>(i));
}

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
  const float side = isReverse && canBeMirrored ? hx : -hx;
  const float r = engine::Random::Range(0.7f, 1.3f);
  float x = pos.x - side;
  if (std::fabs(hx) > kSideReachStart)
    x = Mathf::Lerp(x, x - Mathf::Sign(side) * (kBallRadius + 0.8f * hitbox.scale),
                    r * (std::fabs(hx) - kSideReachStart) / kSideReachSpan);
  float y = pos.y - hy;
  if (hy > kHighReachStart)
    y = Mathf::Lerp(y, y - (0.1008f + 0.5f * hitbox.scale),
                    r * ((hy - kHighReachStart) / kHighReachStart) * Mathf::InverseLerp(1.83f, 3.66f, std::fabs(hx)));
  return Vector3{x, y, pos.z - hitbox.offset.z};
}

bool KeeperAnim::isBetterForNotPenetrating(const HitBox& newHitBox, const HitBox& bestHitBox, Vector3 collisionPoint,
                                           Vector3 newDisplacement, Vector3 bestDisplacement) {
  const float n = Lateral(newHitBox), o = Lateral(bestHitBox);
  return collisionPoint.y < 1.586f && (std::fabs(n - o) < 0.2f || std::fabs(n) < std::fabs(o)) &&
         bestDisplacement.y < 0 && bestDisplacement.y < newDisplacement.y;
}

bool KeeperAnim::isBetterForHighJumps(const HitBox& newHitBox, const HitBox& bestHitBox, Vector3 /*collisionPoint*/,
                                      Vector3 /*newDisplacement*/, Vector3 bestDisplacement) {
  return bestDisplacement.y > 0 && Height(newHitBox) > Height(bestHitBox) &&
         std::fabs(Lateral(newHitBox) - Lateral(bestHitBox)) < 0.25f;
}

Vector3 KeeperAnim::GetBestHitBoxDisplace(const Frame& frame, const engine::Animator& animator,
                                          Vector3 collisionPoint) const {
  const Vector3 p = animator.transform()->InverseTransformPoint(collisionPoint);
  Vector3 best = Vector3::zero();
  float bestSq = kFloatMax;
  size_t b = 0;
  if (!frame.hitBoxes) return best;
  const std::vector<HitBox>& boxes = *frame.hitBoxes;
  for (size_t j = 0; j < boxes.size(); ++j) {
    const Vector3 m = ComputeNeededDisplace(p, boxes[j], p.x > 0);
    const float s = m.sqrMagnitude();
    if (bestSq == kFloatMax || isBetterForNotPenetrating(boxes[j], boxes[b], collisionPoint, m, best) ||
        isBetterForHighJumps(boxes[j], boxes[b], collisionPoint, m, best) || s < bestSq) {
      best = m;
      bestSq = s;
      b = j;
    }
  }
  return best;
}

bool KeeperAnim::IsInBounds(Vector3 displace, float colliderScale) const {
  auto axis = [colliderScale](float d, float positive, float negative) {
    if (d > 0) return d - colliderScale < positive;
    if (d < 0) return d + colliderScale > negative;
    return false;
  };
  return axis(displace.y, maxPositiveMovement.y, minNegativeMovment.y) &&
         axis(displace.x, maxPositiveMovement.x, minNegativeMovment.x);
}

}  // namespace Rerora::Goalkeeper
