/*
 * Decides whether a dive can meet a shot at a given grid cell and time, and moves the keeper's
 * body while the dive plays. CheckCollision first has fillCells express the impact point in the
 * nearby cells, then compares it with each pose and reports movement, speed and mirroring in a
 * Collision. The cell list is kept in members and overwritten by each check. Play packs such
 * values into a MoveData and starts Move, a routine that runs over many frames. OnLoaded must run
 * before Play, because it computes the state hashes.
 */
#include "match/keeper/GoalkeeperAnimation.h"

#include <algorithm>
#include <limits>

#include "engine/Transform.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/math/Mathf.h"
#include "match/anim/AnimatorHandler.h"
#include "match/control/GameplayManager.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperUtils.h"

namespace Rerora::Goalkeeper {

using engine::Mathf;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// Stands for "nothing found yet": it is larger than any real distance, so the first matching pose
// replaces it.
constexpr float kFloatMax = std::numeric_limits<float>::max();
// Turns a pose's frame number into seconds of clip at speed 1: frame 20 is reached after about
// 0.333 s.
constexpr float kFramesPerSecond = 60.0f;
// A save freezes on its touching pose this long, then the keeper recovers.
constexpr float kHoldTime = 0.03f;
constexpr float kRecoverTime = 0.2f;
// Low dives far to the side keep their own speed rather than waiting.
constexpr float kFarSideX = 1.83f;
constexpr float kLowDiveHeight = 0.7808f;

constexpr Rect kUnitCell{0, 0, 1, 1};

// Reflects a column about the middle one: with seven columns 1 becomes 5 and 3 stays 3.
int32_t Mirror(int32_t column) { return static_cast<int32_t>(GKCellColumn::Count) - 1 - column; }

}  // namespace

Rect CellOffset::Remove(Rect rect) const {
  return Rect{rect.x + left, rect.y + bottom, rect.width - (left + right), rect.height - (top + bottom)};
}

// The right margin now comes first, so the same example covers x 0.2 to 0.9. Width, height and the
// vertical position do not change.
Rect CellOffset::RemoveMirrored(Rect rect) const {
  return Rect{rect.x + right, rect.y + bottom, rect.width - (left + right), rect.height - (top + bottom)};
}

std::string GoalkeeperAnimation::StatePath(const std::string& clipName, bool mirrored) {
  return "Base Layer." + clipName + (mirrored ? "_mirrored" : "");
}

// Both hashes are computed even for a dive that cannot be mirrored. The negative duration makes
// the next Initialize look the clip up.
void GoalkeeperAnimation::OnLoaded() {
  nameHash = engine::StringToHash(StatePath(clipName, false));
  nameHashMirrored = engine::StringToHash(StatePath(clipName, true));
  duration = -1;
}

// Does its work once: a known duration is kept even if another animator is passed later. Without a
// controller or a clip of this name the duration stays -1, and a later call tries again.
void GoalkeeperAnimation::Initialize(const engine::Animator& animator) {
  if (duration >= 0) return;
  const auto& controller = animator.runtimeAnimatorController();
  if (!controller) return;
  for (const auto& clip : controller->animationClips()) {
    if (clip && clip->name == clipName) {
      duration = clip->length;
      return;
    }
  }
}


// Lists the impact cell and up to three neighbours on the side of the cell the point lies in, each
// with the point in that cell's own coordinates. Column 2, row 1, offset (0.3, 0.8) gives column 1
// at (1.3, 0.8), row 2 at (0.3, -0.2) and the diagonal cell at (1.3, -0.2). The offsets may thus
// leave the 0 to 1 range.
void GoalkeeperAnimation::fillCells(GKCellColumn column, GKCellRow row, Vector2 offset) {
  const int32_t c = static_cast<int32_t>(column);
  const int32_t r = static_cast<int32_t>(row);
  cellsCount = 0;
  auto add = [this](int32_t col, int32_t rw, Vector2 off) {
    columns[static_cast<size_t>(cellsCount)] = static_cast<GKCellColumn>(col);
    rows[static_cast<size_t>(cellsCount)] = static_cast<GKCellRow>(rw);
    offsets[static_cast<size_t>(cellsCount)] = off;
    ++cellsCount;
  };
  add(c, r, offset);

  // -1 means no neighbour on this axis, as for a point in the outer half of an edge column.
  int32_t h = -1;
  float hx = 0;
  if (c >= 1 && offset.x < 0.5f) {
    h = c - 1;
    hx = offset.x + 1;
  } else if (c <= 5 && offset.x >= 0.5f) {
    h = c + 1;
    hx = offset.x - 1;
  }
  // Only the two lower rows reach upwards: the upper half of High or Top gets no neighbour.
  int32_t v = -1;
  float vy = 0;
  if (r >= 1 && offset.y < 0.5f) {
    v = r - 1;
    vy = offset.y + 1;
  } else if (r <= 1 && offset.y >= 0.5f) {
    v = r + 1;
    vy = offset.y - 1;
  }

  if (h >= 0 && h < c) {
    add(h, r, {hx, offset.y});
    if (v >= 0) {
      add(h, v, {hx, vy});
      add(c, v, {offset.x, vy});
    }
  } else if (h > c) {
    add(h, r, {hx, offset.y});
    if (v >= 0) {
      add(c, v, {offset.x, vy});
      add(h, v, {hx, vy});
    }
  } else if (v >= 0) {
    add(c, v, {offset.x, vy});
  }
}

// Returns true when some pose lies near the impact and the app version allows the dive; that alone
// is not a save, which out.willBlock reports. A version below 1 counts as 1. The output is reset
// first, so nothing is carried over from an earlier check.
bool GoalkeeperAnimation::CheckCollision(GKCellColumn column, GKCellRow row, Vector2 normalizedOffset,
                                         float impactTime, bool shouldClampDelta, Collision& out, bool isOpponent,
                                         int32_t oppAppVersion) {
  fillCells(column, row, normalizedOffset);
  out = Collision{};

  Vector2 best{kFloatMax, kFloatMax};
  float bestSpeed = 1;
  bool bestValid = false;
  bool result = false;
  // The opponent's keeper replays dives that may have been timed on a slower device.
  const float lowestSpeed = isOpponent ? 0.75f * minSpeed : minSpeed;

  for (size_t i = 0; i < hitboxes.size(); ++i) {
    const Hitbox& h = hitboxes[i];
    Vector2 candidate{kFloatMax, kFloatMax};
    bool matched = false;
    bool candidateMirrored = false;
    for (const HitboxCell& cell : h.cells) {
      const int32_t cellColumn = static_cast<int32_t>(cell.x);
      int32_t k = 0;
      bool mirroredMatch = false;
      for (; k < cellsCount; ++k) {
        // Mirroring swaps columns only, so the row must match as it is.
        if (rows[static_cast<size_t>(k)] != cell.y) continue;
        const int32_t target = static_cast<int32_t>(columns[static_cast<size_t>(k)]);
        // The middle column matches both ways and then counts as mirrored.
        if (canBeMirrored && cellColumn + target == Mirror(0)) {
          mirroredMatch = true;
          break;
        }
        if (cellColumn == target) break;
      }
      if (k == cellsCount) continue;
      const Rect footprint = mirroredMatch ? cell.offsets.RemoveMirrored(kUnitCell) : cell.offsets.Remove(kUnitCell);
      // The point in the coordinates of the matched cell, so the distance to the footprint is
      // right for a neighbour as well.
      const Vector2 p = offsets[static_cast<size_t>(k)];
      Vector2 movement{0, 0};
      if (!footprint.Contains(p)) {
        // The distance from the point to the nearest footprint edge, per axis. The signs differ
        // because columns count from the +x post while rows count upwards. For a footprint of x
        // 0.1 to 0.8 and y 0 to 0.7, the point (1.3, -0.2) gives dx -0.5 and dy -0.2, in cells
        // until scaled below.
        float dx = 0, dy = 0;
        if (p.x < footprint.xMin())
          dx = footprint.xMin() - p.x;
        else if (p.x > footprint.xMax())
          dx = footprint.xMax() - p.x;
        if (p.y < footprint.yMin())
          dy = p.y - footprint.yMin();
        else if (p.y > footprint.yMax())
          dy = p.y - footprint.yMax();
        movement = Vector2{dx * GoalkeeperUtils::kGKCellWidth, dy * GoalkeeperUtils::kGKCellHeight};
      }
      // Of the cells in one pose, the one needing the least movement counts; on a tie the earlier
      // cell stays.
      if (!matched || movement.sqrMagnitude() < candidate.sqrMagnitude()) {
        candidate = movement;
        candidateMirrored = mirroredMatch;
      }
      matched = true;
    }
    if (!matched) continue;

    result = std::max(oppAppVersion, 1) >= minAppVer;
    // Sideways movement has the same limit both ways, but up and down have separate ones, the
    // lower being negative.
    const bool movementOk =
        std::fabs(candidate.x) <= maxMovement.x && candidate.y <= maxMovement.y && candidate.y >= minYMovment;
    // The playback speed that brings the clip to the touching frame exactly at impact: frame 20
    // with 0.4 s left needs 0.333 / 0.4, about 0.83.
    const float speed = static_cast<float>(h.frame) / kFramesPerSecond / impactTime;
    out.speed = speed;
    const bool speedOk = lowestSpeed <= speed && speed <= maxSpeed;
    const bool valid = movementOk && speedOk;

    // Once a valid pose is best, only a nearer valid one replaces it.
    const bool replace = bestValid ? valid && best.sqrMagnitude() > candidate.sqrMagnitude()
                                   : best.sqrMagnitude() > candidate.sqrMagnitude();
    if (!replace) continue;
    if (!bestValid) bestValid = valid;
    best = candidate;
    bestSpeed = speed;
    out.mirrored = candidateMirrored;
    out.hitboxId = static_cast<int32_t>(i);
  }

  // Unclamped, and set even when the dive is refused; it still holds kFloatMax if no pose was
  // near.
  out.deltaMovementFull = best;
  if (result) {
    out.deltaMovement = best;
    if (shouldClampDelta) out.deltaMovement.y = Mathf::Clamp(best.y, minYMovment, maxMovement.y);
    // A dive outside its limits is still offered, but at a speed it can play: 2.0 with a maximum
    // of 1.4 becomes 1.4. willBlock was judged on the unclamped values, so such a dive does not
    // count as a save.
    out.speed = Mathf::Clamp(bestSpeed, lowestSpeed, maxSpeed);
    out.willBlock = bestValid;
    out.isMain = out.hitboxId >= 0 && hitboxes[static_cast<size_t>(out.hitboxId)].isMain;
  }
  return result;
}

// The distance from a world position to the centre of the nearest main footprint, or kFloatMax
// when no pose is main.
float GoalkeeperAnimation::GetDistanceFromMain(Vector3 gkPosition, engine::Quaternion gkRotation, bool animIsMirrored,
                                               Vector3 worldPosition) const {
  float best = kFloatMax;
  for (const Hitbox& h : hitboxes) {
    if (!h.isMain) continue;
    for (const HitboxCell& cell : h.cells) {
      const Rect footprint = animIsMirrored ? cell.offsets.RemoveMirrored(kUnitCell) : cell.offsets.Remove(kUnitCell);
      // Column and margins must be mirrored together: a footprint centred at 0.45 in column 1 is
      // centred at 0.55 in column 5.
      const int32_t column = animIsMirrored ? Mirror(static_cast<int32_t>(cell.x)) : static_cast<int32_t>(cell.x);
      const Vector3 centre = GoalkeeperUtils::GridToWorld(gkPosition, gkRotation, static_cast<GKCellColumn>(column),
                                                          cell.y, footprint.center());
      best = std::min(best, Vector3::Distance(worldPosition, centre));
    }
  }
  return best;
}

void GoalkeeperAnimation::Play(GoalkeeperBehaviour& behaviour, bool willBlock, AnimatorHandler& animatorHandler,
                               float impactTime, Vector2 deltaMovement, float speed, bool mirrored,
                               Vector3 extraMovement, bool canChangeSpeed) const {
  // An earlier dive would otherwise go on moving the same body. This ends the behaviour's other
  // routines as well.
  behaviour.StopAllRoutines();
  MoveData move;
  move.nameHash = nameHash;
  move.nameHashMirrored = nameHashMirrored;
  move.minSpeed = minSpeed;
  move.maxSpeed = maxSpeed;
  move.willBlock = willBlock;
  move.impactTime = impactTime;
  move.deltaMovement = deltaMovement;
  move.speed = speed;
  move.mirrored = mirrored;
  move.extraMovement = extraMovement;
  move.canChangeSpeed = canChangeSpeed;
  behaviour.StartRoutine(Move(engine::Ref<GoalkeeperBehaviour>(&behaviour),
                              engine::Ref<AnimatorHandler>(&animatorHandler), move));
}

// Runs the dive in order: an optional wait, the approach until impact, the hold on a save, then
// the recovery. The references are tested again after each wait, since the objects may go away
// between frames.
engine::Routine GoalkeeperAnimation::Move(engine::Ref<GoalkeeperBehaviour> behaviour,
                                          engine::Ref<AnimatorHandler> handler, MoveData m) {
  if (!behaviour || !handler || !handler->MasterAnimator()) co_return;
  // Timers run on the game clock while position steps use the engine's frame time, so the two can
  // drift apart; the corrections after the loops absorb that.
  auto gameDelta = [] { return GameplayManager::Services().GameClockDeltaTime(); };

  // Start: a save that would reach the ball too slowly waits, then plays at
  // the slowest speed that still looks right.
  const float g = m.canChangeSpeed ? 0.9f : 0.95f * m.minSpeed;
  if (m.willBlock && m.speed < std::max(g, m.minSpeed)) {
    // The wait is chosen so that the rest of the time at speed g covers the same stretch of clip.
    // With speed 0.6, g 0.9 and 0.45 s left, w is 0.15, and 0.30 * 0.9 equals 0.45 * 0.6.
    float w = m.impactTime * (1 - m.speed / g);
    if (!m.canChangeSpeed) w = std::min(w, 0.1f);
    const Vector3 meet = behaviour->GKGraphics
                             ? behaviour->GKGraphics->transform()->InverseTransformPoint(
                                   behaviour->perfectPlungeTargetInPlane)
                             : behaviour->perfectPlungeTargetInPlane;
    if (std::fabs(meet.x) > kFarSideX && behaviour->perfectPlungeTargetInPlane.y < kLowDiveHeight) {
      m.speed = Mathf::Clamp(m.speed, m.minSpeed, m.maxSpeed);
    } else {
      m.speed = g;
      m.impactTime -= w;
      // w is negative when the speed lies between g and minSpeed, for example 0.78 with g 0.76.
      // There is then no wait, and impactTime has grown slightly instead.
      if (w > 0) {
        co_await engine::WaitForSeconds{w};
        if (!behaviour || !handler || !handler->MasterAnimator()) co_return;
      }
    }
  }

  // Begin.
  engine::Transform* body = handler->MasterAnimator()->transform();
  const Vector3 d0 = body->rotation() * Vector3{m.deltaMovement.x, m.deltaMovement.y, 0};
  // Stored back into m because the hold and the recovery both return to this speed.
  m.speed = std::min(m.speed, kMaxPlaySpeed);
  handler->SetSpeed(m.speed);
  handler->PlayAnimation(m.mirrored ? m.nameHashMirrored : m.nameHash, 0, 0);
  handler->RequestUpdate(0);
  // Extra movement applies to saves only and is not turned with the body. Its height is dropped,
  // so the vertical part taken back later is that of the dive itself.
  const Vector3 extra = m.willBlock ? Vector3{m.extraMovement.x, 0, m.extraMovement.z} : Vector3::zero();
  const Vector3 D = d0 + extra;
  Vector3 applied = Vector3::zero();
  float t = 0;

  // Approach. Without time left the whole movement applies at once.
  if (m.impactTime > 0) {
    const Vector3 rate = D / m.impactTime;
    // The last step usually overshoots: with 0.25 s left and steps of 0.1 s, three steps apply 1.2
    // times D.
    while (t <= m.impactTime) {
      co_await engine::NextFrame{};
      if (!behaviour || !handler) co_return;
      t += gameDelta();
      const Vector3 step = rate * engine::Time::deltaTime();
      body->SetPosition(body->position() + step);
      applied += step;
    }
  }
  // Adds the difference, positive or negative, so that the routine's own share is exactly D.
  // Moving relative to the current position keeps what others may have added to it.
  body->SetPosition(body->position() + (D - applied));
  applied = D;

  // Hold: a save freezes on its touching pose.
  if (m.willBlock) {
    handler->SetSpeed(0);
    t = kHoldTime;
    do {
      co_await engine::NextFrame{};
      if (!behaviour || !handler) co_return;
      t -= gameDelta();
    } while (t > 0);
    handler->SetSpeed(m.speed);
  }

  // Recover: the vertical part is taken back, the sideways part stays.
  t = kRecoverTime;
  const float rateY = D.y / kRecoverTime;
  // The blend reads t before it is reduced, so the first frame still plays at m.speed. From 1.4,
  // the speed is 1.2 when half the time is left.
  do {
    co_await engine::NextFrame{};
    if (!behaviour || !handler) co_return;
    handler->SetSpeed(Mathf::Lerp(m.speed, 1, 1 - t / kRecoverTime));
    const float down = rateY * engine::Time::deltaTime();
    body->SetPosition(body->position() - Vector3{0, down, 0});
    applied.y -= down;
    t -= gameDelta();
  } while (t >= 0);
  // The blend ends close to 1 but need not reach it, so the normal speed is set outright.
  handler->SetSpeed(1);
  // Takes back whatever height is left over, or returns what was taken too much, so the dive has
  // no lasting vertical effect.
  body->SetPosition(body->position() - Vector3{0, applied.y, 0});
}

}  // namespace Rerora::Goalkeeper
