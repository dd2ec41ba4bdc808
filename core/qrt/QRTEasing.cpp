/*
 * Computes eased values from the elapsed time with 32-bit float arithmetic and no stored state.
 * Most curves first divide t by d, shape the result, then scale by c and add b. In-out curves
 * usually divide by d / 2 instead, so time runs from 0 to 2 and the halves meet at 1, while the
 * out-in curves are put together by the OutIn template. Nothing clamps t or checks d, so d must
 * not be zero. Regrouping the products can change the last bits of a result.
 */
#include "core/qrt/QRTEasing.h"

#include <cmath>

namespace QRT::Math {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBack = 1.70158f;
// Has to stay kBack + 1: at the end of EaseInBack the bracket is kBackPlusOne - kBack, which must
// be 1 to land on b + c.
constexpr float kBackPlusOne = 2.70158f;
// About 1.525 times kBack, giving the in-out curve a stronger overshoot in each half-height part.
// The next constant has to be one more.
constexpr float kBackInOut = 2.5949094f;
constexpr float kBackInOutPlusOne = 3.5949094f;

float Pow2(float x) { return std::pow(2.0f, x); }

// First half: the out curve over double speed to the midpoint; second half:
// the in curve from the midpoint.
template <float (*Out)(float, float, float, float), float (*In)(float, float, float, float)>
float OutIn(float t, float b, float c, float d) {
  // Each half gets half the change but the full d, because t is already doubled. With d = 2, t =
  // 0.5 becomes Out at time 1 and t = 1.5 becomes In at time 1, starting from b + c / 2.
  if (t < d / 2.0f) return Out(t * 2.0f, b, c / 2.0f, d);
  return In(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

}  // namespace

float QRTEasing::EaseNone(float t, float b, float c, float d) { return c * t / d + b; }

float QRTEasing::EaseInQuad(float t, float b, float c, float d) {
  t /= d;
  return c * t * t + b;
}
float QRTEasing::EaseOutQuad(float t, float b, float c, float d) {
  t /= d;
  // Halfway, t = 0.5 gives -0.5 * -1.5 = 0.75 of the change.
  return -c * t * (t - 2.0f) + b;
}
float QRTEasing::EaseInOutQuad(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t + b;
  t -= 1.0f;
  // Here t runs from 0 to 1, and the bracket from -1 to -2, so the value goes from b + c / 2 to b
  // + c.
  return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}
float QRTEasing::EaseOutInQuad(float t, float b, float c, float d) { return OutIn<EaseOutQuad, EaseInQuad>(t, b, c, d); }

float QRTEasing::EaseInCubic(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t + b;
}
float QRTEasing::EaseOutCubic(float t, float b, float c, float d) {
  // Shifted time runs from -1 to 0, so the odd power rises from -1 to 0 and adding 1 gives 0 to 1.
  t = t / d - 1.0f;
  return c * (t * t * t + 1.0f) + b;
}
float QRTEasing::EaseInOutCubic(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t + b;
  t -= 2.0f;
  return c / 2.0f * (t * t * t + 2.0f) + b;
}
float QRTEasing::EaseOutInCubic(float t, float b, float c, float d) { return OutIn<EaseOutCubic, EaseInCubic>(t, b, c, d); }

float QRTEasing::EaseInQuart(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t + b;
}
float QRTEasing::EaseOutQuart(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  // An even power is positive for shifted time and falls from 1 to 0, hence the negative factor
  // and the - 1, unlike the cubic and quintic forms.
  return -c * (t * t * t * t - 1.0f) + b;
}
float QRTEasing::EaseInOutQuart(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
  t -= 2.0f;
  return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}
float QRTEasing::EaseOutInQuart(float t, float b, float c, float d) { return OutIn<EaseOutQuart, EaseInQuart>(t, b, c, d); }

float QRTEasing::EaseInQuint(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
float QRTEasing::EaseOutQuint(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  return c * (t * t * t * t * t + 1.0f) + b;
}
float QRTEasing::EaseInOutQuint(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
  t -= 2.0f;
  return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}
float QRTEasing::EaseOutInQuint(float t, float b, float c, float d) { return OutIn<EaseOutQuint, EaseInQuint>(t, b, c, d); }

float QRTEasing::EaseInSine(float t, float b, float c, float d) { return -c * std::cos(t / d * kHalfPi) + c + b; }
float QRTEasing::EaseOutSine(float t, float b, float c, float d) { return c * std::sin(t / d * kHalfPi) + b; }
float QRTEasing::EaseInOutSine(float t, float b, float c, float d) {
  // Half a cosine wave: the bracket goes from 0 to -2, so -c / 2 turns it into 0 to c.
  return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b;
}
float QRTEasing::EaseOutInSine(float t, float b, float c, float d) { return OutIn<EaseOutSine, EaseInSine>(t, b, c, d); }

float QRTEasing::EaseInExpo(float t, float b, float c, float d) {
  // The exponential never reaches zero, so the exact start is returned here. The 0.001 offset
  // below nearly cancels the remaining 2^-10; at t = d it leaves the result at b + 0.999 * c.
  if (t == 0.0f) return b;
  return c * Pow2(10.0f * (t / d - 1.0f)) + b - c * 0.001f;
}
float QRTEasing::EaseOutExpo(float t, float b, float c, float d) {
  // The scaled curve comes to about 1.00002 * c at the end, so the exact target is returned
  // instead.
  if (t == d) return b + c;
  return c * 1.001f * (-Pow2(-10.0f * t / d) + 1.0f) + b;
}
float QRTEasing::EaseInOutExpo(float t, float b, float c, float d) {
  if (t == 0.0f) return b;
  if (t == d) return b + c;
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * Pow2(10.0f * (t - 1.0f)) + b - c * 0.0005f;
  t -= 1.0f;
  return c / 2.0f * 1.0005f * (-Pow2(-10.0f * t) + 2.0f) + b;
}
float QRTEasing::EaseOutInExpo(float t, float b, float c, float d) { return OutIn<EaseOutExpo, EaseInExpo>(t, b, c, d); }

float QRTEasing::EaseInCirc(float t, float b, float c, float d) {
  t /= d;
  // A quarter circle; t must not exceed d, or the root of a negative number gives NaN.
  return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}
float QRTEasing::EaseOutCirc(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  return c * std::sqrt(1.0f - t * t) + b;
}
float QRTEasing::EaseInOutCirc(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
  t -= 2.0f;
  return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}
float QRTEasing::EaseOutInCirc(float t, float b, float c, float d) { return OutIn<EaseOutCirc, EaseInCirc>(t, b, c, d); }

float QRTEasing::EaseInElastic(float t, float b, float c, float d) {
  // The formula would leave about -0.0005 * c here, so the start is returned exactly.
  if (t == 0.0f) return b;
  t /= d;
  if (t == 1.0f) return b + c;
  const float p = d * 0.3f;
  // A quarter of the period p, which puts the sine at -1 when shifted time is 0 and so makes the
  // curve meet b + c. Since p is a share of d, the number of swings does not depend on the
  // duration.
  const float s = p / 4.0f;
  t -= 1.0f;
  return -(c * Pow2(10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
}
float QRTEasing::EaseOutElastic(float t, float b, float c, float d) {
  if (t == 0.0f) return b;
  t /= d;
  if (t == 1.0f) return b + c;
  const float p = d * 0.3f;
  const float s = p / 4.0f;
  return c * Pow2(-10.0f * t) * std::sin((t * d - s) * kTwoPi / p) + c + b;
}
float QRTEasing::EaseInOutElastic(float t, float b, float c, float d) {
  if (t == 0.0f) return b;
  t /= d / 2.0f;
  if (t == 2.0f) return b + c;
  const float p = d * 0.45f;
  const float s = p / 4.0f;
  // Time now runs from -1 to 1: the swing grows up to the midpoint and dies away after it. At 0
  // both formulas give b + c / 2, so the halves join.
  t -= 1.0f;
  if (t < 0.0f) return -0.5f * (c * Pow2(10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
  return c * Pow2(-10.0f * t) * std::sin((t * d - s) * kTwoPi / p) * 0.5f + c + b;
}
float QRTEasing::EaseOutInElastic(float t, float b, float c, float d) {
  return OutIn<EaseOutElastic, EaseInElastic>(t, b, c, d);
}

float QRTEasing::EaseInBack(float t, float b, float c, float d) {
  t /= d;
  // Negative while t is below about 0.63, so the value first backs away from b: at t = 0.5 it is
  // about b - 0.088 * c.
  return c * t * t * (kBackPlusOne * t - kBack) + b;
}
float QRTEasing::EaseOutBack(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  return c * (t * t * (kBackPlusOne * t + kBack) + 1.0f) + b;
}
float QRTEasing::EaseInOutBack(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * (t * t * (kBackInOutPlusOne * t - kBackInOut)) + b;
  t -= 2.0f;
  return c / 2.0f * (t * t * (kBackInOutPlusOne * t + kBackInOut) + 2.0f) + b;
}
float QRTEasing::EaseOutInBack(float t, float b, float c, float d) { return OutIn<EaseOutBack, EaseInBack>(t, b, c, d); }

float QRTEasing::EaseOutBounce(float t, float b, float c, float d) {
  t /= d;
  // Four parabolas with the same curvature, split at 4/11, 8/11 and 10/11 of the duration. Each
  // reaches 1 at its split, so the pieces join there. The later ones are centred between their
  // ends with lows of 0.75, 0.9375 and 0.984375; at t = 0.5 the second gives about 0.7656.
  if (t < 0.36363637f) return c * (7.5625f * t * t) + b;
  if (t < 0.72727275f) {
    t -= 0.54545456f;
    return c * (7.5625f * t * t + 0.75f) + b;
  }
  if (t < 0.90909094f) {
    t -= 0.8181818f;
    return c * (7.5625f * t * t + 0.9375f) + b;
  }
  t -= 0.95454544f;
  return c * (7.5625f * t * t + 0.984375f) + b;
}
// The out curve run backwards in time and subtracted from c; it is evaluated from 0 so that b is
// added just once.
float QRTEasing::EaseInBounce(float t, float b, float c, float d) { return c - EaseOutBounce(d - t, 0.0f, c, d) + b; }
float QRTEasing::EaseInOutBounce(float t, float b, float c, float d) {
  // Each half runs a full bounce at double speed and half height. With d = 2 and t = 0.5, the out
  // curve at time 1 gives 0.7656 * c, so the result is about b + 0.117 * c.
  if (t < d / 2.0f) return (c - EaseOutBounce(d - t * 2.0f, 0.0f, c, d)) * 0.5f + b;
  return EaseOutBounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}
float QRTEasing::EaseOutInBounce(float t, float b, float c, float d) {
  return OutIn<EaseOutBounce, EaseInBounce>(t, b, c, d);
}

}  // namespace QRT::Math
