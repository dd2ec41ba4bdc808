/*
 * Declares a set of stateless easing functions with one shared signature, so a caller can keep any
 * of them in an EaseFunction and swap curves freely. In curves start slowly, out curves end
 * slowly, in-out curves do both, and out-in curves are slowest around the middle. Callers keep t
 * between 0 and d and d above zero, since the functions do not check either.
 */
#pragma once
// The studio's easing curves, f(t, b, c, d): t elapsed time, b start value,
// c change (end - start), d duration. All arithmetic is 32-bit float with the
// curves' own constants, so animations land on the same values everywhere.

#include <functional>

namespace QRT::Math {

// Static functions alone, so no instance is needed. The third argument is a difference: to go from
// 10 to 30, pass b = 10 and c = 20, not 30.
class QRTEasing {
 public:
  using EaseFunction = std::function<float(float t, float b, float c, float d)>;

  // Constant speed: b = 10, c = 20, d = 4 and t = 1 give 15.
  static float EaseNone(float t, float b, float c, float d);

  static float EaseInQuad(float t, float b, float c, float d);
  static float EaseOutQuad(float t, float b, float c, float d);
  static float EaseInOutQuad(float t, float b, float c, float d);
  static float EaseOutInQuad(float t, float b, float c, float d);

  static float EaseInCubic(float t, float b, float c, float d);
  static float EaseOutCubic(float t, float b, float c, float d);
  static float EaseInOutCubic(float t, float b, float c, float d);
  static float EaseOutInCubic(float t, float b, float c, float d);

  static float EaseInQuart(float t, float b, float c, float d);
  static float EaseOutQuart(float t, float b, float c, float d);
  static float EaseInOutQuart(float t, float b, float c, float d);
  static float EaseOutInQuart(float t, float b, float c, float d);

  static float EaseInQuint(float t, float b, float c, float d);
  static float EaseOutQuint(float t, float b, float c, float d);
  static float EaseInOutQuint(float t, float b, float c, float d);
  static float EaseOutInQuint(float t, float b, float c, float d);

  static float EaseInSine(float t, float b, float c, float d);
  static float EaseOutSine(float t, float b, float c, float d);
  static float EaseInOutSine(float t, float b, float c, float d);
  static float EaseOutInSine(float t, float b, float c, float d);

  // Ends at b + 0.999 * c, not at the full change; code that needs the exact target has to set it
  // when the time is up.
  static float EaseInExpo(float t, float b, float c, float d);
  static float EaseOutExpo(float t, float b, float c, float d);
  static float EaseInOutExpo(float t, float b, float c, float d);
  static float EaseOutInExpo(float t, float b, float c, float d);

  static float EaseInCirc(float t, float b, float c, float d);
  static float EaseOutCirc(float t, float b, float c, float d);
  static float EaseInOutCirc(float t, float b, float c, float d);
  static float EaseOutInCirc(float t, float b, float c, float d);

  // The elastic curves swing outside the range from b to b + c, so the receiver must accept values
  // beyond both ends.
  static float EaseInElastic(float t, float b, float c, float d);
  static float EaseOutElastic(float t, float b, float c, float d);
  static float EaseInOutElastic(float t, float b, float c, float d);
  static float EaseOutInElastic(float t, float b, float c, float d);

  // The back curves also leave the range: this one dips behind the start, and EaseOutBack passes
  // the target before settling on it.
  static float EaseInBack(float t, float b, float c, float d);
  static float EaseOutBack(float t, float b, float c, float d);
  static float EaseInOutBack(float t, float b, float c, float d);
  static float EaseOutInBack(float t, float b, float c, float d);

  // Bounces off the target without passing it, so it suits values that must stay within the range.
  static float EaseOutBounce(float t, float b, float c, float d);
  static float EaseInBounce(float t, float b, float c, float d);
  static float EaseInOutBounce(float t, float b, float c, float d);
  static float EaseOutInBounce(float t, float b, float c, float d);
};

}  // namespace QRT::Math
