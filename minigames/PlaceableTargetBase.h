#pragma once
// Targets that stand still: the corner targets keep the place of their
// template, the placeable ones stand at a goal position.

#include "minigames/TargetBase.h"

namespace Rerora::Targets {

class FixedTargetBase : public TargetBase {
 public:
  virtual void Setup(const FixedTargetData& d) { SetIdentity(d.id, d.spawnTime, d.targetType); }
};

// The corner targets; their collider, tagged "AngleTarget", is a child.
class GoalAngle : public FixedTargetBase {};

class PlaceableTargetBase : public TargetBase, public IPlaceableTarget {
 public:
  engine::Vector2 fixedGoalPosition() const { return goalPos; }
  void SetFixedGoalPosition(engine::Vector2 value);
  engine::Vector3 fixedWorldPosition() const { return worldPos; }
  bool isMoving() const override { return isMoving_; }
  virtual void Setup(const PlaceableTargetData& d);

 protected:
  engine::Vector2 goalPos{};
  engine::Vector3 worldPos{};
  bool isMoving_ = false;
};

}  // namespace Rerora::Targets
