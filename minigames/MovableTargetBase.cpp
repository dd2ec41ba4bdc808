/*
 * Moves a target back and forth between two goal points and lays a visible rail along its path.
 * Setup stores the path and timing, then OnUpdate asks for the position at the current target
 * clock and writes it to the transform. The position is computed from elapsed time, not added up
 * frame by frame, so pauses are handled by subtracting their length. The same object can be set up
 * again as a still target, and its rail is hidden and kept for later use.
 */
#include "minigames/MovableTargetBase.h"

#include <cmath>
#include <string>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "minigames/TargetsManager.h"

ENGINE_REGISTER_TYPE(Rerora::Targets::TargetLine, engine::Behaviour);
ENGINE_REGISTER_TYPE(Rerora::Targets::MovableTargetBase, Rerora::Targets::PlaceableTargetBase);

namespace Rerora::Targets {

void TargetLine::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Center", Center);
  v.Field("Right", Right);
  v.Field("Left", Left);
}

// Adds no fields of its own, because the path, speed and timing are filled in by Setup.
void MovableTargetBase::Fields(engine::FieldVisitor& v) { PlaceableTargetBase::Fields(v); }

void MovableTargetBase::UpdateDistance() {
  startEndDistance = (worldEndPos - worldStartPos).magnitude();
  // A rail of no length keeps the last factor; its target stands still anyway.
  if (startEndDistance > 0) oneOverDistance = 1 / startEndDistance;
}

void MovableTargetBase::SetGoalStartPosition(engine::Vector2 value) {
  goalStartPos = value;
  worldStartPos = TargetsManager::GoalToWorld(value);
  UpdateDistance();
}

void MovableTargetBase::SetGoalEndPosition(engine::Vector2 value) {
  goalEndPos = value;
  worldEndPos = TargetsManager::GoalToWorld(value);
  UpdateDistance();
}

// The order matters: both end points, the speed and the start time must be in place before the
// position is computed. Movement counts from the spawn time, not from this call, so a target with
// speed 2 set up half a second late on a rail of length 4 appears one unit along it.
void MovableTargetBase::Setup(const MovableTargetData& d) {
  movableTargetData = d;
  SetIdentity(d.id, d.spawnTime, d.targetType);
  SetGoalStartPosition(d.goalStartPosition);
  SetGoalEndPosition(d.goalEndPosition);
  goalPos = d.goalStartPosition;
  worldPos = worldStartPos;
  isMoving_ = true;
  speed = d.speed;
  pauseTime = 0;
  paused = false;
  startTime = d.spawnTime;
  currentTime = TargetsManager::TargetClock();
  currWorldPos = GetFutureWorldPosition(currentTime);
  transform()->SetPosition(currWorldPos);
  setupMovementRail();
  StartFadeIn();
}

void MovableTargetBase::Setup(const PlaceableTargetData& d) {
  PlaceableTargetBase::Setup(d);
  // The pooled object may have moved for an earlier target: nothing of that rail stays.
  movableTargetData = MovableTargetData{d.id, d.spawnTime, d.targetType, d.goalPosition, d.goalPosition, 0, 0, 0};
  goalStartPos = goalEndPos = d.goalPosition;
  // The base Setup has run by now, so worldPos can serve as both ends. Together with speed 0 this
  // makes GetFutureWorldPosition return that point, even if OnUpdate still moves the target.
  worldStartPos = worldEndPos = currWorldPos = worldPos;
  startEndDistance = 0;
  speed = 0;
  startTime = currentTime = d.spawnTime;
  pauseStartTime = pauseTime = 0;
  paused = false;
  HideRail();
}

engine::Vector3 MovableTargetBase::GetFutureWorldPosition(float time) const {
  if (speed == 0) return worldStartPos;
  float pausedTime = pauseTime;
  // During a pause the time since it began is subtracted too. Move sets currentTime to the time it
  // asks for, so the two cancel out and the target holds its place.
  if (paused) pausedTime += currentTime - pauseStartTime;
  // Counts rail lengths travelled: the whole part k tells the direction and the rest f how far
  // along. With length 4, speed 2 and 2.5 seconds, u = 1.25, so k = 1 is odd and the target is a
  // quarter of the way back from the end.
  const float u = oneOverDistance * speed * (time - startTime - pausedTime);
  const float k = std::floor(u);
  const float f = std::clamp(u - k, 0.0f, 1.0f);
  // The absolute value keeps the parity test right for times before the start, where k is
  // negative.
  const bool even = std::fmod(std::fabs(k), 2.0f) == 0.0f;
  if (even) return worldStartPos + (worldEndPos - worldStartPos) * f;
  return worldEndPos + (worldStartPos - worldEndPos) * f;
}

// Restarts the path at the given time and drops any pause. The transform is not touched until the
// next OnUpdate.
void MovableTargetBase::Play(float time) {
  startTime = time;
  currentTime = time;
  pauseTime = 0;
  paused = false;
  currWorldPos = worldStartPos;
}

void MovableTargetBase::Move(float time) {
  currentTime = time;
  currWorldPos = GetFutureWorldPosition(time);
}

void MovableTargetBase::Pause() {
  paused = true;
  pauseStartTime = currentTime;
}

// Banks the length of the pause: stopped at 5 and resumed at 8 adds 3, so the target continues
// from where it stood. This relies on currentTime advancing through Move during the pause.
void MovableTargetBase::Resume() {
  paused = false;
  pauseTime += currentTime - pauseStartTime;
}

void MovableTargetBase::OnUpdate(GameplayManagerStateData& data) {
  PlaceableTargetBase::OnUpdate(data);
  if (!isMoving_) return;
  // Placed and moved by one clock: mixing the two made a mini-game's target
  // jump on its first frame.
  Move(TargetsManager::TargetClock());
  transform()->SetPosition(currWorldPos);
}

void MovableTargetBase::setupMovementRail() {
  if (speed <= 0) {
    HideRail();
    return;
  }
  // The rail is created on first need and reused by later setups. Without a manager, a template
  // name or a TargetLine component the target moves with no rail.
  if (!movementRail_) {
    TargetsManager* manager = TargetsManager::Get();
    if (manager == nullptr || manager->TargetLinePref.empty()) return;
    engine::GameObject* rail = engine::Instantiate(engine::Template::Load(manager->TargetLinePref));
    if (rail == nullptr) return;
    movementRail_ = rail->GetComponent<TargetLine>();
    if (!movementRail_) return;
  }
  engine::GameObject* railObject = movementRail_->gameObject();
  railObject->SetActive(true);
  railObject->SetName("movementRail_" + std::to_string(movableTargetData.id));
  engine::Transform* rail = movementRail_->transform();
  rail->SetPosition(worldStartPos);
  const float distance = (worldEndPos - worldStartPos).magnitude();
  TargetLine& line = *movementRail_;
  if (line.Center) line.Center->SetLocalScale(engine::Vector3{distance, 0.2f, 1});
  if (line.Right) line.Right->SetLocalScale(engine::Vector3{0.1f, 0.2f, 1});
  if (line.Left) line.Left->SetLocalScale(engine::Vector3{0.1f, 0.2f, 1});
  float angle = 0;
  // Any difference in goal height selects the upright layout. The root starts at worldStartPos and
  // is shifted by half the length, so a span of 4 moves it by 2.
  if (goalStartPos.y != goalEndPos.y) {
    rail->SetPosition(rail->position() + rail->up() * (distance * 0.5f));
    if (line.Right) line.Right->SetPosition(worldStartPos - engine::Vector3{0, 0.05f, 0});
    if (line.Left) {
      line.Left->SetPosition(worldEndPos + engine::Vector3{0, 0.05f, 0});
      engine::Vector3 local = line.Left->localPosition();
      // With more than two children, the third child's local y and z replace those just set from
      // the end point; otherwise only x is cleared.
      if (rail->childCount() > 2) {
        const engine::Vector3 third = rail->GetChild(2)->localPosition();
        local = engine::Vector3{0, third.y, third.z};
      } else {
        local.x = 0;
      }
      line.Left->SetLocalPosition(local);
    }
    angle = 90;
  } else {
    rail->SetPosition(rail->position() + rail->right() * (distance * 0.5f));
    if (line.Right) line.Right->SetPosition(worldStartPos - engine::Vector3{0.05f, 0, 0});
    if (line.Left) line.Left->SetPosition(worldEndPos + engine::Vector3{0.05f, 0, 0});
  }
  // The length was scaled along x, so an upright rail needs its parts turned by 90 degrees.
  for (engine::Transform* part : {line.Center.get(), line.Right.get(), line.Left.get()})
    if (part != nullptr) part->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
}

void MovableTargetBase::HideRail() {
  if (movementRail_) movementRail_->gameObject()->SetActive(false);
}

void MovableTargetBase::Free() {
  PlaceableTargetBase::Free();
  HideRail();
}

}  // namespace Rerora::Targets
