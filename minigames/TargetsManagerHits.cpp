// The targets manager's hit tests, the break that waits for the other ball,
// and the aim assist.

#include <algorithm>
#include <array>
#include <cmath>

#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "minigames/AnimatedTargetBase.h"
#include "minigames/Bullseye.h"
#include "minigames/TargetsManager.h"

namespace Rerora::Targets {

namespace {

// Limits on how far a shot may end from a target's aim point and still be pulled. Corner targets
// use only corner; bullseyes use near and far as the upper ends of two separate bands.
struct AimRadii {
  float far, near, corner;
};

// Accuracy 1 to 10 picks rows 0 to 9; any other value gets the fixed fallback. Row 0 has zero near
// and far, so at accuracy 1 a still bullseye never pulls a shot, while a moving one does once
// GetAutoAimOffset widens far.
AimRadii RadiiFor(int32_t accuracy) {
  static constexpr std::array<AimRadii, 10> kTable = {{{0.0f, 0.0f, 0.41f},
                                                       {0.78f, 0.34f, 0.48f},
                                                       {0.83f, 0.37f, 0.52f},
                                                       {0.88f, 0.38f, 0.55f},
                                                       {0.93f, 0.39f, 0.58f},
                                                       {0.99f, 0.40f, 0.61f},
                                                       {1.05f, 0.42f, 0.64f},
                                                       {1.10f, 0.48f, 0.66f},
                                                       {1.15f, 0.55f, 0.69f},
                                                       {1.22f, 0.61f, 0.74f}}};
  if (accuracy < 1 || accuracy > 10) return AimRadii{1.0f, 0.46f, 0.5f};
  return kTable[static_cast<size_t>(accuracy - 1)];
}

// Where the players aim at a corner target.
engine::Vector3 CornerAim(TargetType type, engine::Vector3 p) {
  if (type == TargetType::TopLeftAngle) return p + engine::Vector3{-0.3f, -0.3f, 0};
  if (type == TargetType::TopRightAngle) return p + engine::Vector3{0.3f, -0.3f, 0};
  return p;
}

// With no match data or no local shots the answer is false, so the break is then timed as the
// other player's.
bool IsLocalPlayer(const GameplayManagerStateData* data, int32_t playerId) {
  return data != nullptr && data->playerShots && data->playerShots->playerId == playerId;
}

// Null while there is no gameplay manager; both users of the result check for that.
GameplayManagerStateData* MatchData() {
  GameplayManager* match = GameplayManager::Get();
  return match != nullptr ? &match->GetStateData() : nullptr;
}

}  // namespace

// Returns true when the hit counts for this player. The hit record is filled before the taken
// check, so after a false return its contents mean nothing.
bool TargetsManager::OnTargetTrigger(int32_t playerId, engine::Collider* other, engine::Vector3 point,
                                     engine::Vector3 velocity, TargetHit& hit, const std::type_info& componentType) {
  if (other == nullptr) return false;
  TargetBase* target = nullptr;
  if (componentType == typeid(AnimatedBullseye)) {
    target = other->gameObject()->GetComponent<AnimatedBullseye>();
  } else {
    target = other->gameObject()->GetComponent<Bullseye>();
  }
  if (target == nullptr || !target->IsUsed()) return false;
  const engine::Transform* t = other->transform();
  const engine::Vector3 centre = t->position();
  // A half bullseye is solid on one side of its centre only.
  if (target->targetType == TargetType::HalfBullseyeTop && point.y > centre.y) return false;
  if (target->targetType == TargetType::HalfBullseyeBottom && point.y < centre.y) return false;
  const auto* box = dynamic_cast<const engine::BoxCollider*>(other);
  // A collider that is not a box counts as one unit high before scaling.
  const float sizeY = box != nullptr ? box->size().y : 1.0f;
  // Height 1 at scale 0.8 gives r = 0.4: points up to 0.463 from the centre count as hits, those
  // up to 0.23843 as Inner, and the rest as Outer.
  const float r = sizeY * t->localScale().y * 0.5f;
  const float d = (point - centre).magnitude();
  if (d > r + 0.063f) return false;
  hit.point = point;
  hit.velocity = velocity;
  hit.id = target->uniqueId;
  hit.target = target;
  hit.part = d > r * 0.5f + 0.03843f ? TargetPart::Outer : TargetPart::Inner;
  hit.movingTarget = target->moveYDistance > 0 || target->moveDistance > 0;
  // An animated bullseye judges its own hit: it is neither taken nor freed here, and the hit
  // counts whatever OnHit returns. That result only decides whether a spawn is requested.
  if (auto* animated = dynamic_cast<AnimatedBullseye*>(target)) {
    if (animated->OnHit()) hasToSpawn = true;
    return true;
  }
  bool first = false;
  if (target->IsTakenBy(playerId)) return false;
  target->TookBy(playerId, first);
  // Only the first taker starts the break. Another player hitting the same target before it is
  // freed still gets true, without a second break.
  if (first) freeTarget(target, hit, IsLocalPlayer(MatchData(), playerId));
  return true;
}

// Like OnTargetTrigger but with no distance test: touching the collider is enough, and the part is
// always Inner.
bool TargetsManager::OnAngleTargetTrigger(int32_t playerId, engine::Collider* other, engine::Vector3 point,
                                          engine::Vector3 velocity, TargetHit& hit) {
  if (other == nullptr) return false;
  GoalAngle* target = nullptr;
  // The collider may sit on a child object, so the search climbs the parents until it meets a
  // GoalAngle or runs out of them.
  for (engine::Transform* t = other->transform(); t != nullptr && target == nullptr; t = t->parent())
    target = t->gameObject()->GetComponent<GoalAngle>();
  if (target == nullptr || !target->IsUsed()) return false;
  hit.point = point;
  hit.velocity = velocity;
  hit.id = target->uniqueId;
  hit.target = target;
  hit.part = TargetPart::Inner;
  hit.movingTarget = false;
  if (target->IsTakenBy(playerId)) return false;
  bool first = false;
  target->TookBy(playerId, first);
  if (first) freeTarget(target, hit, IsLocalPlayer(MatchData(), playerId));
  return true;
}

// Tests the ball's step between two positions against the targets that ask for it. The first one
// accepted, in active-list order, ends the search, so one call hits at most one target.
bool TargetsManager::SphereCast(int32_t playerId, engine::Vector3 prevPos, engine::Vector3 currPos,
                                engine::Vector3 velocity, TargetHit& hit) {
  for (TargetBase* target : GetActiveTargets()) {
    if (!target->targetTypeData.shouldSphereCast) continue;
    if (!target->SphereCast(prevPos, currPos, velocity)) continue;
    // A target this player already took is skipped rather than ending the search, so one behind it
    // can still be hit.
    if (target->IsTakenBy(playerId)) continue;
    hit.point = currPos;
    hit.velocity = velocity;
    hit.id = target->uniqueId;
    hit.target = target;
    hit.part = TargetPart::Inner;
    hit.movingTarget = false;
    bool first = false;
    target->TookBy(playerId, first);
    if (first) freeTarget(target, hit, IsLocalPlayer(MatchData(), playerId));
    return true;
  }
  return false;
}

// The wait depends on when the opposite ball lands near p: the other player's ball when isPlayer
// is true, the local player's otherwise. Without match data, that ball or its shots, it stays 0.1.
float TargetsManager::BreakDelay(engine::Vector3 p, bool isPlayer) const {
  float delay = 0.1f;
  const GameplayManagerStateData* data = MatchData();
  if (data == nullptr) return delay;
  const float now = TimeManager::time();
  const float window = currentTargetWindowTime;
  if (isPlayer) {
    if (!data->otherBallPhysics || !data->otherPlayerShots) return delay;
    const float arrival = data->otherBallPhysics->endShotTime;
    // With a window of 0.2, a ball due in 0.12 s gives 0.12, and one due in 0.18 s is capped at
    // 0.145.
    if (now < arrival && arrival <= now + window && (p - data->otherPlayerShots->lastShot.finalTarget).magnitude() < 0.9f)
      delay = std::clamp(arrival - now, 0.1f, 0.145f);
  } else {
    if (!data->ballPhysics || !data->playerShots) return delay;
    const float arrival = data->ballPhysics->endShotTime;
    if (arrival > now && (p - data->playerShots->lastShot.finalTarget).magnitude() < 0.9f) {
      if (arrival <= now + window) {
        delay = std::clamp(arrival - now, 0.1f, 0.17f);
      } else if (arrival < now + window + 0.3f) {
        // The local ball lands too late for the window but less than 0.3 s after it, so the break
        // comes sooner than the default.
        delay = 0.07f;
      }
    }
  }
  return delay;
}

// The target reference and the hit are taken by value because they must outlive the caller's frame
// while the routine is suspended.
engine::Routine TargetsManager::_freeTarget(engine::Ref<TargetBase> target, TargetHit hit, bool isPlayer) {
  if (!target) co_return;
  // A call for a target already marked skips the break and its waits and goes straight to the
  // freeing step.
  if (!target->hasBeenHitted) {
    target->hasBeenHitted = true;
    // Targets are pooled: freed during a wait, the object may already stand
    // for another target, which this break must leave alone.
    const int32_t id = target->uniqueId;
    AddDestroyed(id);
    const engine::Vector3 p = CornerAim(target->targetType, target->transform()->position());
    float delay = BreakDelay(p, isPlayer);
    // Kept because delay counts down to zero, and the second wait needs the original value.
    const float initial = delay;
    while (delay > 0) {
      co_await engine::NextFrame{};
      delay -= TimeManager::deltaTime();
    }
    if (!target || target->uniqueId != id) co_return;
    showBrokenTarget(target->targetType, target->transform()->position(), hit, isPlayer);
    // Only the picture goes; the target stays in use for the rest of the window, so the other ball
    // can still score on it.
    if (target->renderer) target->renderer->SetEnabled(false);
    if (auto* movable = dynamic_cast<MovableTargetBase*>(target.get())) movable->HideRail();
    // With a window of 0.25 and a delay of 0.1 the target is freed about 0.15 s after breaking. A
    // delay as long as the window or longer leaves no second wait.
    float rest = currentTargetWindowTime - initial;
    while (rest > 0) {
      co_await engine::NextFrame{};
      rest -= TimeManager::deltaTime();
    }
    if (!target || target->uniqueId != id) co_return;
  }
  // Something else may have freed the target meanwhile; the check keeps it from being freed, and
  // the spawn logic told, twice.
  if (target->IsUsed()) {
    target->Free();
    if (spawningLogic == SpawningLogic::ClientSideMaster) spawnLogic.OnTargetDrestroyed(*this, target.get(), true);
  }
}

engine::Vector3 TargetsManager::GetAutoAimOffset(engine::Vector3 finalTarget, int32_t accuracy, float endTime) const {
  // The caller's arrival is on the match clock; targets move by their own clock.
  const float at = endTime - MatchClock() + TargetClock();
  const TargetBase* best = nullptr;
  engine::Vector3 bestPos{};
  float bestD = 1000;
  for (const TargetBase* t : GetActiveTargets()) {
    engine::Vector3 pos;
    float weight = 1;
    switch (t->targetType) {
      case TargetType::TopLeftAngle:
      case TargetType::TopRightAngle:
        pos = t->transform()->position();
        weight = 0.9f;
        break;
      case TargetType::Bullseye:
      case TargetType::AnimatedBullseye:
        pos = t->GetFutureWorldPosition(at);
        weight = t->Speed() == 0 ? 1.0f : 0.9f;
        break;
      default:
        // Other target types never attract a shot.
        continue;
    }
    const float s = (pos - finalTarget).sqrMagnitude();
    if (s * weight < bestD) {
      best = t;
      bestPos = pos;
      bestD = s;
    }
  }
  if (best == nullptr) return engine::Vector3{};
  // The target is chosen by its own position, but a corner pulls toward its shifted aim point.
  const engine::Vector3 aim = CornerAim(best->targetType, bestPos);
  const engine::Vector3 delta = aim - finalTarget;
  const float dist = delta.magnitude();
  const AimRadii radii = RadiiFor(accuracy);
  if (best->targetType == TargetType::TopLeftAngle || best->targetType == TargetType::TopRightAngle)
    return dist < radii.corner ? delta * 0.88f : engine::Vector3{};
  float far = radii.far;
  // Moving and animated bullseyes get a wider outer band, at least 0.8; the near band is
  // unchanged.
  if (best->targetType == TargetType::AnimatedBullseye || best->Speed() != 0) far = std::max(far + 0.13f, 0.8f);
  // Near misses lose 80.5% of their error: 0.3 off becomes about 0.06. Within 0.2 the shot is left
  // alone.
  if (dist > 0.2f && dist < radii.near) return aim - delta * 0.195f - finalTarget;
  // Wider misses are drawn in to 0.48 from the aim point, so 0.8 off moves by 0.32. The 0.5 floor
  // keeps the pull positive and the division away from zero.
  if (dist > 0.5f && dist < far) return delta - (delta / dist) * 0.48f;
  return engine::Vector3{};
}

}  // namespace Rerora::Targets
