#pragma once
// Bullseyes, half bullseyes and movable bullseyes; their collider is tagged
// "Target".

#include <array>

#include "minigames/MovableTargetBase.h"

namespace Rerora::Targets {

class Bullseye : public MovableTargetBase {
 public:
  // The grid columns (rows) its current place spans, measured from the rail's end.
  std::array<int32_t, 2> GetCurrentCellColumns() const;
  std::array<int32_t, 2> GetCurrentCellRows() const;
};

}  // namespace Rerora::Targets
