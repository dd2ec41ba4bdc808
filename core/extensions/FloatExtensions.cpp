#include "core/extensions/FloatExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool FloatExtensions::AlmostEqual(float f, float other) {
  // The smallest positive float as the engine's math library knows it (a denormal).
  const float epsilon = std::numeric_limits<float>::denorm_min();
  return std::fabs(other - f) < std::max(0.000001f * std::max(std::fabs(f), std::fabs(other)), epsilon * 8.0f);
}
