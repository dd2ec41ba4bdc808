/*
 * Turns an enumeration value into a call through a table of curve functions, so choosing a curve
 * takes one range check and one index. The table and the enumeration are linked only by their
 * order.
 */
#include "core/qrt/Easing.h"

#include <array>

#include "core/qrt/QRTEasing.h"

namespace QRT::Math {

namespace {
using Fn = float (*)(float, float, float, float);
// Entry i must be the curve whose EaseType value is i: EaseNone, then ten families of four, 1 + 10
// * 4 = 41. EaseInOutSine, for instance, is in family 4, at 4 * 4 + 3 = 19. A missing entry would
// still compile and leave a null pointer at the end.
constexpr std::array<Fn, 41> kCurves = {
    &QRTEasing::EaseNone,
    &QRTEasing::EaseInQuad, &QRTEasing::EaseOutQuad, &QRTEasing::EaseInOutQuad, &QRTEasing::EaseOutInQuad,
    &QRTEasing::EaseInCubic, &QRTEasing::EaseOutCubic, &QRTEasing::EaseInOutCubic, &QRTEasing::EaseOutInCubic,
    &QRTEasing::EaseInQuart, &QRTEasing::EaseOutQuart, &QRTEasing::EaseInOutQuart, &QRTEasing::EaseOutInQuart,
    &QRTEasing::EaseInQuint, &QRTEasing::EaseOutQuint, &QRTEasing::EaseInOutQuint, &QRTEasing::EaseOutInQuint,
    &QRTEasing::EaseInSine, &QRTEasing::EaseOutSine, &QRTEasing::EaseInOutSine, &QRTEasing::EaseOutInSine,
    &QRTEasing::EaseInExpo, &QRTEasing::EaseOutExpo, &QRTEasing::EaseInOutExpo, &QRTEasing::EaseOutInExpo,
    &QRTEasing::EaseInCirc, &QRTEasing::EaseOutCirc, &QRTEasing::EaseInOutCirc, &QRTEasing::EaseOutInCirc,
    &QRTEasing::EaseInElastic, &QRTEasing::EaseOutElastic, &QRTEasing::EaseInOutElastic, &QRTEasing::EaseOutInElastic,
    &QRTEasing::EaseInBack, &QRTEasing::EaseOutBack, &QRTEasing::EaseInOutBack, &QRTEasing::EaseOutInBack,
    &QRTEasing::EaseInBounce, &QRTEasing::EaseOutBounce, &QRTEasing::EaseInOutBounce, &QRTEasing::EaseOutInBounce,
};
}  // namespace

float Easing::Ease(EaseType easeType, float t, float b, float c, float d) {
  const int32_t index = static_cast<int32_t>(easeType);
  // Compared as signed numbers, so -1 is refused as well as 41, the first value past the table.
  if (index < 0 || index >= static_cast<int32_t>(kCurves.size())) return 0.0f;
  return kCurves[static_cast<size_t>(index)](t, b, c, d);
}

}  // namespace QRT::Math
