#pragma once
// Picks one of the easing curves by its enumeration value.

#include <cstdint>

namespace QRT::Math {

// Family k (0 = Quad) has In = 4k+1, Out = 4k+2, InOut = 4k+3, OutIn = 4k+4.
enum class EaseType : int32_t {
  EaseNone = 0,
  EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseOutInQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic, EaseOutInCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart, EaseOutInQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint, EaseOutInQuint,
  EaseInSine, EaseOutSine, EaseInOutSine, EaseOutInSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo, EaseOutInExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc, EaseOutInCirc,
  EaseInElastic, EaseOutElastic, EaseInOutElastic, EaseOutInElastic,
  EaseInBack, EaseOutBack, EaseInOutBack, EaseOutInBack,
  EaseInBounce, EaseOutBounce, EaseInOutBounce, EaseOutInBounce,
};

class Easing {
 public:
  // The chosen curve at t; 0 for a value outside the enumeration.
  static float Ease(EaseType easeType, float t, float b, float c, float d);
};

}  // namespace QRT::Math
