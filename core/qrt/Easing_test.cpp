/*
 * Checks that each sampled enumeration value reaches the curve of the same name, by comparing with
 * a direct call, and that values outside the range give zero.
 */
#include "core/qrt/Easing.h"

#include <gtest/gtest.h>

#include "core/qrt/QRTEasing.h"

namespace {

using QRT::Math::EaseType;
using QRT::Math::Easing;
using QRT::Math::QRTEasing;

TEST(EasingTest, SelectsTheCurveOfTheSameName) {
  struct Case {
    EaseType type;
    int32_t value;
    float (*curve)(float, float, float, float);
  };
  // The literal numbers pin the enumeration values, so inserting or moving a member fails here.
  // The samples include both ends of the table.
  const Case cases[] = {
      {EaseType::EaseNone, 0, &QRTEasing::EaseNone},
      {EaseType::EaseInQuad, 1, &QRTEasing::EaseInQuad},
      {EaseType::EaseOutInCubic, 8, &QRTEasing::EaseOutInCubic},
      {EaseType::EaseInOutSine, 19, &QRTEasing::EaseInOutSine},
      {EaseType::EaseOutElastic, 30, &QRTEasing::EaseOutElastic},
      {EaseType::EaseInBounce, 37, &QRTEasing::EaseInBounce},
      {EaseType::EaseOutInBounce, 40, &QRTEasing::EaseOutInBounce},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int32_t>(c.type), c.value);
    // The second and third arguments differ, so swapping them on the way to the curve could show
    // up.
    EXPECT_FLOAT_EQ(Easing::Ease(c.type, 0.3f, 1.0f, 2.0f, 1.0f), c.curve(0.3f, 1.0f, 2.0f, 1.0f)) << c.value;
  }
}

TEST(EasingTest, ValuesOutsideTheEnumerationGiveZero) {
  // The nearest values outside the range, one past the last and one below the first.
  EXPECT_EQ(Easing::Ease(static_cast<EaseType>(41), 0.5f, 1.0f, 1.0f, 1.0f), 0.0f);
  EXPECT_EQ(Easing::Ease(static_cast<EaseType>(-1), 0.5f, 1.0f, 1.0f, 1.0f), 0.0f);
}

}  // namespace
