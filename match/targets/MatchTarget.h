#pragma once
// What the match reads of a target: its type and class of behaviour, the goal
// grid it stands in and whether a placed one moves. The targets themselves
// (pools, spawning, pieces) belong to the shooting race's manager.

#include <cstdint>

#include "config/records/TargetTypes.h"
#include "core/qrt/IntrusiveListNode.h"

namespace Rerora::Targets {

class TargetBase;

enum class TargetClass : int32_t { Static = 0, Placeable = 1, Movable = 2, Animated = 3 };

// The footprint of a type in the 5 x 3 goal grid, relative to its cell.
struct TargetsSpawnData {
  uint8_t validColumns = 0xFF;
  uint8_t validRows = 0xFF;
  int16_t cellOffsetX = 0, cellOffsetY = 0;
  int16_t cellsWidth = 1, cellsHeight = 1;
};

struct TargetTypeData {
  TargetClass classType = TargetClass::Static;
  bool canLookAtPlayer = false;
  bool canBeHitMultipleTimes = false;
  bool shouldSphereCast = false;
  TargetsSpawnData spawnData;
  bool canMove() const { return classType == TargetClass::Movable; }
};

// Goal coordinates: x from the goal's centre as a fraction of its width, y
// from the ground as a fraction of its height.
inline constexpr float kGoalWidth = 7.32f;
inline constexpr float kGoalHeight = 2.44f;

// The component every target is. The links are those of the manager's list
// of targets; the match only reads the type.
class ITarget : public QRT::Core::IntrusiveListNode<TargetBase> {
 public:
  TargetType targetType = TargetType::Bullseye;
  // Set with the type (from data, or at set-up).
  TargetTypeData targetTypeData;
};

// Targets that can be placed, and moved, implement this.
class IPlaceableTarget {
 public:
  virtual ~IPlaceableTarget() = default;
  virtual bool isMoving() const = 0;
};

}  // namespace Rerora::Targets
