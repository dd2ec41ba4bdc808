/*
 * Checks the vertical bounds of a decoration against hand-worked rectangles, then checks that a
 * non-zero bound is returned as stored. Both tests go through the getters, which trigger the
 * computation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "config/records/CareerDecorationData.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace {

TEST(CareerDecorationDataTest, BoundsAreTheLowestAndHighestCornerOfTheTurnedRectangle) {
  struct Case {
    const char* what;
    engine::Vector2 size;
    float y, degrees;
    float lower, upper;
  };
  // A 100 by 100 square on its corner reaches half its diagonal, about 70.71, above and below the
  // centre.
  const float halfDiagonal = 50.0f * std::sqrt(2.0f);
  const Case cases[] = {
      {"upright", {100, 100}, 50, 0, 0, 100},
      {"a quarter turn lays the width along the map", {200, 100}, 10, 90, -90, 110},
      {"turned the other way", {200, 100}, 10, -90, -90, 110},
      {"half a quarter turn stands on a corner", {100, 100}, 0, 45, -halfDiagonal, halfDiagonal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CareerDecorationData d;
    d.size = c.size;
    // The x of 7 must not show up in the bounds.
    d.position = engine::Vector3{7, c.y, 0};
    d.rotation = engine::Vector3{0, 0, c.degrees};
    // The tolerance absorbs the rounding of the float sine and cosine.
    EXPECT_NEAR(d.GetLowerBound(), c.lower, 1e-3f);
    EXPECT_NEAR(d.GetUpperBound(), c.upper, 1e-3f);
  }
}

TEST(CareerDecorationDataTest, ABoundAlreadyKnownIsNotComputedAgain) {
  CareerDecorationData d;
  d.position = engine::Vector3{0, 500, 0};
  // Deliberately not what the rectangle gives (500 - 50 = 450), so getting -3 back proves the
  // stored value was used.
  d.lowerBound = -3;
  EXPECT_FLOAT_EQ(d.GetLowerBound(), -3.0f);
  // The other one was not known: computing it sets both from the rectangle.
  EXPECT_FLOAT_EQ(d.GetUpperBound(), 550.0f);
  EXPECT_FLOAT_EQ(d.GetLowerBound(), 450.0f);
}

}  // namespace
