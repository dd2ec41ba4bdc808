#pragma once
// What the match reads of a target: its type and its class.

#include <cstdint>

#include "engine/Behaviour.h"

namespace Rerora::Targets {

enum class TargetType : int32_t {
  Bullseye = 0,
  HalfBullseyeTop = 1,
  HalfBullseyeBottom = 2,
  TopLeftAngle = 3,
  TopRightAngle = 4,
  AnimatedBullseye = 5,
  MovableBullseye = 6,
};

enum class TargetPart : int32_t { Inner = 0, Outer = 1 };

enum class TargetClass : int32_t { Static = 0, Placeable = 1, Movable = 2, Animated = 3 };

struct TargetTypeData {
  TargetClass classType = TargetClass::Static;
};

class TargetBase : public engine::MonoBehaviour {
 public:
  TargetType targetType = TargetType::Bullseye;
  TargetTypeData targetTypeData;
};

// Targets that can be placed, and moved, implement this.
class IPlaceableTarget {
 public:
  virtual ~IPlaceableTarget() = default;
  virtual bool isMoving() const = 0;
};

}  // namespace Rerora::Targets
