#pragma once
// The defensive wall's display offset.

#include "engine/math/Vector3.h"

namespace Rerora {

class Wall {
 public:
  void ResetOffset() { offset = engine::Vector3{}; }
  engine::Vector3 offset{};
};

}  // namespace Rerora
