#include "downloads/RYAssetBundles/CumulativeErrors.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Quillon::RYAssetBundles::Internal::CumulativeErrors;

TEST(CumulativeErrors, WeightsAndThresholds) {
  struct Case {
    const char* name;
    std::vector<std::function<void(CumulativeErrors&)>> steps;
    int32_t points;
    bool hasErrors;
    bool consecutive;
    bool compromised;
  };
  auto small = [](CumulativeErrors& e) { e.AddSmallError(); };
  auto medium = [](CumulativeErrors& e) { e.AddMediumError(); };
  auto big = [](CumulativeErrors& e) { e.AddBigError(); };
  auto compromise = [](CumulativeErrors& e) { e.Compromise(); };
  auto clear = [](CumulativeErrors& e) { e.ClearErrorPoints(); };
  const std::vector<Case> cases = {
      {"fresh", {}, 0, false, false, false},
      {"two small", {small, small}, 2, true, false, false},
      {"three small", {small, small, small}, 3, true, true, false},
      {"one medium", {medium}, 40, true, true, false},
      {"three medium", {medium, medium, medium}, 120, true, true, true},
      {"one big", {big}, 100, true, true, true},
      {"compromise then small", {compromise, small}, 101, true, true, true},
      {"cleared", {big, clear}, 0, false, false, false},
      // The load sequence that ends in giving up: 3 + 2 + 40 + 40 + 40.
      {"eight load failures", {small, small, small, small, small, medium, medium, medium}, 125, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CumulativeErrors errors;
    for (const auto& step : c.steps) step(errors);
    EXPECT_EQ(errors.GetErrors(), c.points);
    EXPECT_EQ(errors.HasErrors(), c.hasErrors);
    EXPECT_EQ(errors.HasConsecutiveErrors(), c.consecutive);
    EXPECT_EQ(errors.IsCompromised(), c.compromised);
    EXPECT_EQ(errors.ToString(), "ErrorPoints: " + std::to_string(c.points));
  }
}

TEST(CumulativeErrors, NetworkFailuresNeedAHundredBeforeGivingUp) {
  CumulativeErrors errors;
  for (int32_t i = 0; i < 99; ++i) errors.AddSmallError();
  EXPECT_FALSE(errors.IsCompromised());
  errors.AddSmallError();
  EXPECT_TRUE(errors.IsCompromised());
}

}  // namespace
