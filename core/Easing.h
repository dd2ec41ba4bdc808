#pragma once
// The core library's easing: only the linear curve.

#include <functional>

namespace Quillon::Core {

class Easing {
 public:
  using EaseFunction = std::function<float(float t, float b, float c, float d)>;
  static float EaseNone(float t, float b, float c, float d) { return c * t / d + b; }
};

}  // namespace Quillon::Core
