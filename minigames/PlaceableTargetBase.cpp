/*
 * Sets up a target that stands still: its goal position is stored together with the world position
 * worked out from it, and the transform is put there.
 */
#include "minigames/PlaceableTargetBase.h"

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "minigames/TargetsManager.h"

ENGINE_REGISTER_TYPE(Rerora::Targets::FixedTargetBase, Rerora::Targets::TargetBase);
ENGINE_REGISTER_TYPE(Rerora::Targets::GoalAngle, Rerora::Targets::FixedTargetBase);
ENGINE_REGISTER_TYPE(Rerora::Targets::PlaceableTargetBase, Rerora::Targets::TargetBase);

namespace Rerora::Targets {

void PlaceableTargetBase::SetFixedGoalPosition(engine::Vector2 value) {
  goalPos = value;
  worldPos = TargetsManager::GoalToWorld(value);
}

void PlaceableTargetBase::Setup(const PlaceableTargetData& d) {
  SetIdentity(d.id, d.spawnTime, d.targetType);
  SetFixedGoalPosition(d.goalPosition);
  isMoving_ = false;
  // Uses the worldPos that SetFixedGoalPosition has just worked out, so that call must come first.
  transform()->SetPosition(worldPos);
}

}  // namespace Rerora::Targets
