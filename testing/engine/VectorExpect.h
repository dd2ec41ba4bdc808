#pragma once
// Component-wise comparison of vectors for the math tests.

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace engine::testdata {

inline void ExpectNear(Vector3 expected, Vector3 actual, float tol = 1e-5f) {
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

}  // namespace engine::testdata
