#pragma once
// Seconds held as floats go out as whole seconds, a half to the even
// neighbour (so 2.5 reads 2 and 3.5 reads 4).

#include <cmath>
#include <cstdint>

namespace Services::Analytics::Events {

inline int64_t WholeSeconds(float seconds) {
  if (!std::isfinite(seconds)) return 0;
  // The default rounding mode rounds halves to even.
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(seconds)));
}

}  // namespace Services::Analytics::Events
