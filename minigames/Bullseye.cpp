/*
 * Works out which grid cells a moving bullseye covers from how far it still is from the end of its
 * rail.
 */
#include "minigames/Bullseye.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Targets::Bullseye, Rerora::Targets::MovableTargetBase);

namespace Rerora::Targets {

namespace {
std::array<int32_t, 2> Span(float start, float end, float current, int32_t distance, int32_t cell) {
  // No movement on this axis means a single cell, and avoids dividing by zero below.
  if (start == end) return {cell, cell};
  // From 0 to 4 over 2 cells, at 3 with end cell 5: 1 / 4 * 2 = 0.5, so it spans {5, 6}; at the
  // end it is {5, 5}.
  const float f = std::fabs(end - current) / std::fabs(end - start) * static_cast<float>(distance);
  return {cell + static_cast<int32_t>(std::floor(f)), cell + static_cast<int32_t>(std::ceil(f))};
}
}  // namespace

std::array<int32_t, 2> Bullseye::GetCurrentCellColumns() const {
  return Span(worldStartPos.x, worldEndPos.x, transform()->position().x, moveDistance, cellColumn);
}

std::array<int32_t, 2> Bullseye::GetCurrentCellRows() const {
  return Span(worldStartPos.y, worldEndPos.y, transform()->position().y, moveYDistance, cellRow);
}

}  // namespace Rerora::Targets
