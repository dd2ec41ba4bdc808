/*
 * Tests gradient sampling in blend and fixed mode, including times outside the keys and missing
 * keys.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Gradient;

TEST(GradientTest, EvaluatesBetweenAndBeyondItsKeys) {
  Gradient g;
  // Given out of order: the keys are sorted by time.
  g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}, {Color::green(), 0.5f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  struct Case {
    float t;
    Color expected;
  };
  // At 0.25 the colour is halfway from red at 0 to green at 0.5, while alpha has gone a quarter of
  // the way from 1 to 0, giving 0.75.
  const Case cases[] = {
      {-1.0f, {1, 0, 0, 1}}, {0.0f, {1, 0, 0, 1}},      {0.25f, {0.5f, 0.5f, 0, 0.75f}},
      {0.5f, {0, 1, 0, 0.5f}}, {1.0f, {0, 0, 1, 0}}, {2.0f, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(g.Evaluate(c.t), c.expected);
  }
}

TEST(GradientTest, FixedModeHoldsTheNextKeyAndNoKeysReadWhite) {
  Gradient g;
  EXPECT_EQ(g.Evaluate(0.3f), Color::white());
  g.SetKeys({{Color::red(), 0.2f}, {Color::green(), 0.6f}}, {});
  g.mode = engine::GradientMode::Fixed;
  EXPECT_EQ(g.Evaluate(0.1f), Color::red());
  // 0.3 is past the red key at 0.2, so the next key, green at 0.6, already applies.
  EXPECT_EQ(g.Evaluate(0.3f), Color::green());
  EXPECT_EQ(g.Evaluate(0.9f), Color::green());
}

}  // namespace
