/*
 * Checks the sample ring by its visible results: sign changes, overwriting, limits and weights.
 */
#include "core/utils/AverageBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(AverageBufferTest, SignChangeEmptiesOnlyWhenAsked) {
  AverageBuffer keep;
  keep.Init(5, true);
  AverageBuffer plain;
  plain.Init(5, false);
  for (float v : {2.0f, 3.0f, -1.0f}) {
    keep.Add(v, 1.0f);
    plain.Add(v, 1.0f);
  }
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(keep.count(), 1);
  EXPECT_FLOAT_EQ(keep.GetAverage(-inf, inf), -1.0f);
  // 2 + 3 - 1 = 4 over three equal weights; the other buffer dropped 2 and 3 at the -1.
  EXPECT_FLOAT_EQ(plain.GetAverage(-inf, inf), 4.0f / 3.0f);
}

TEST(AverageBufferTest, OldestSampleIsOverwritten) {
  AverageBuffer buffer;  // five slots by default
  for (int i = 1; i <= 6; ++i) buffer.Add(static_cast<float>(i), 1.0f);
  // Sample 6 takes the slot of 1, so 2 to 6 remain: 20 / 5 = 4.
  EXPECT_FLOAT_EQ(buffer.GetAverage(-100.0f, 100.0f), 4.0f);
  EXPECT_FLOAT_EQ(buffer.GetLastData(), 6.0f);
}

TEST(AverageBufferTest, LimitsAndZeroWeights) {
  AverageBuffer fresh;
  EXPECT_FLOAT_EQ(fresh.GetAverage(1.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(fresh.GetLastData(), 0.0f);
  AverageBuffer weightless;
  weightless.Add(3.0f, 0.0f);
  // NaN is returned ahead of the limits, so it is not raised to 1.
  EXPECT_TRUE(std::isnan(weightless.GetAverage(1.0f, 2.0f)));
}

}  // namespace
