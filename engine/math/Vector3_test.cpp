/*
 * Checks the vector types' arithmetic and edge cases, mostly on Vector3 with a few matching checks
 * on Vector2 and Vector4. Because operator== on these types is tolerant, results that must match
 * component for component go through ExactlyEquals, and results that carry rounding go through
 * ExpectNear or EXPECT_NEAR. The cases share no state and can run in any order.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include "testing/engine/VectorExpect.h"

namespace engine {
namespace {

using testdata::ExpectNear;

TEST(Vector3Test, CrossFollowsLeftHandedAxes) {
    // The inputs hold only 0 and 1, so the products are exact and no tolerance is needed.
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()).ExactlyEquals(Vector3::forward()));
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::forward()).ExactlyEquals(Vector3::right()));
    EXPECT_TRUE(Vector3::Cross(Vector3::forward(), Vector3::right()).ExactlyEquals(Vector3::up()));
    // Swapping the operands flips the sign: z becomes 0 * 0 - 1 * 1 = -1.
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::right()).ExactlyEquals(Vector3::back()));
}

TEST(Vector3Test, NormalizedGivesZeroBelowThreshold) {
    // Length 1e-6 is under the 1e-5 threshold, so the result is exactly zero rather than (1, 0,
    // 0).
    EXPECT_TRUE(Vector3(1e-6f, 0.0f, 0.0f).normalized().ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(Vector3::zero().normalized().ExactlyEquals(Vector3::zero()));
    ExpectNear({0.6f, 0.0f, 0.8f}, Vector3(3.0f, 0.0f, 4.0f).normalized());
    // Twice the threshold, so this short vector must still come out with unit length.
    EXPECT_NEAR(1.0f, Vector3(2e-5f, 0.0f, 0.0f).normalized().magnitude(), 1e-6f);
    EXPECT_TRUE(Vector2(0.0f, 1e-6f).normalized().ExactlyEquals(Vector2::zero()));
}

TEST(Vector3Test, EqualityIsTolerantAndExactHelperIsNot) {
    Vector3 a{1.0f, 2.0f, 3.0f};
    // Differs by about 1e-6; squared that is 1e-12, inside the equality limit of about 1e-10.
    Vector3 close{1.000001f, 2.0f, 3.0f};
    // Differs by about 1e-4; squared that is 1e-8, outside the limit.
    Vector3 far{1.0001f, 2.0f, 3.0f};
    EXPECT_TRUE(a == close);
    EXPECT_FALSE(a.ExactlyEquals(close));
    EXPECT_TRUE(a != far);
    EXPECT_TRUE(Vector2(1.0f, 1.0f) == Vector2(1.0f, 1.000001f));
    // Only w differs, which shows that the fourth component counts in the comparison.
    EXPECT_TRUE(Vector4(1.0f, 1.0f, 1.0f, 1.0f) != Vector4(1.0f, 1.0f, 1.0f, 1.001f));
}

TEST(Vector3Test, LerpClampsAndUnclampedExtrapolates) {
    Vector3 a{0.0f, 0.0f, 0.0f}, b{10.0f, -10.0f, 2.0f};
    ExpectNear({5.0f, -5.0f, 1.0f}, Vector3::Lerp(a, b, 0.5f));
    // t = 3 is clamped to 1 and t = -1 to 0, so the ends of the segment come back.
    ExpectNear(b, Vector3::Lerp(a, b, 3.0f));
    ExpectNear(a, Vector3::Lerp(a, b, -1.0f));
    ExpectNear({20.0f, -20.0f, 4.0f}, Vector3::LerpUnclamped(a, b, 2.0f));
    EXPECT_TRUE(Vector2::Lerp({0.0f, 0.0f}, {4.0f, 4.0f}, 2.0f).ExactlyEquals({4.0f, 4.0f}));
}

TEST(Vector3Test, MoveTowardsStopsAtTarget) {
    Vector3 target{10.0f, 0.0f, 0.0f};
    ExpectNear({3.0f, 0.0f, 0.0f}, Vector3::MoveTowards(Vector3::zero(), target, 3.0f));
    // Distance 1 is less than the step of 3, so the target itself is returned, without overshoot
    // or rounding.
    EXPECT_TRUE(Vector3::MoveTowards({9.0f, 0.0f, 0.0f}, target, 3.0f).ExactlyEquals(target));
    // Already at the target: the zero-distance branch must answer before the division by the
    // distance.
    EXPECT_TRUE(Vector3::MoveTowards(target, target, 1.0f).ExactlyEquals(target));
    // A negative step moves away.
    ExpectNear({-1.0f, 0.0f, 0.0f}, Vector3::MoveTowards(Vector3::zero(), target, -1.0f));
}

TEST(Vector3Test, AnglesInDegrees) {
    EXPECT_NEAR(90.0f, Vector3::Angle(Vector3::forward(), Vector3::right()), 1e-4f);
    EXPECT_NEAR(180.0f, Vector3::Angle(Vector3::forward(), Vector3::back()), 1e-4f);
    // The second vector is not unit length: the dot is 5 and the length product sqrt(50), giving a
    // cosine of about 0.707.
    EXPECT_NEAR(45.0f, Vector3::Angle({1.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 0.0f}), 1e-4f);
    // Exact comparison works because the degenerate case returns a literal 0.
    EXPECT_EQ(0.0f, Vector3::Angle(Vector3::zero(), Vector3::right()));
    // Turning forward to right about up is a positive turn, like a positive yaw.
    EXPECT_NEAR(90.0f, Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 1e-4f);
    // Cross(forward, left) is (0, -1, 0), whose dot with up is negative, hence the minus sign.
    EXPECT_NEAR(-90.0f, Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), 1e-4f);
    // In 2D there is no axis argument; the turn from right to up counts as positive.
    EXPECT_NEAR(90.0f, Vector2::SignedAngle(Vector2::right(), Vector2::up()), 1e-4f);
    EXPECT_NEAR(-90.0f, Vector2::SignedAngle(Vector2::up(), Vector2::right()), 1e-4f);
}

TEST(Vector3Test, ProjectReflectClamp) {
    // A normal of length 2 checks that Project divides by the squared length.
    ExpectNear({3.0f, 0.0f, 0.0f}, Vector3::Project({3.0f, 4.0f, 0.0f}, {2.0f, 0.0f, 0.0f}));
    ExpectNear({0.0f, 4.0f, 0.0f}, Vector3::ProjectOnPlane({3.0f, 4.0f, 0.0f}, {2.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Vector3::Project({3.0f, 4.0f, 0.0f}, Vector3::zero()).ExactlyEquals(Vector3::zero()));
    ExpectNear({1.0f, 1.0f, 0.0f}, Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()));
    ExpectNear({0.6f, 0.8f, 0.0f}, Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 1.0f));
    // Length 0.5 is under the limit, so the vector must not be stretched to length 1.
    ExpectNear({0.3f, 0.4f, 0.0f}, Vector3::ClampMagnitude({0.3f, 0.4f, 0.0f}, 1.0f));
    EXPECT_NEAR(5.0f, Vector3::Distance({1.0f, 1.0f, 1.0f}, {4.0f, 5.0f, 1.0f}), 1e-6f);
    ExpectNear({2.0f, 6.0f, -4.0f}, Vector3::Scale({1.0f, 2.0f, 4.0f}, {2.0f, 3.0f, -1.0f}));
    ExpectNear({1.0f, 2.0f, -1.0f}, Vector3::Min({1.0f, 2.0f, 4.0f}, {2.0f, 3.0f, -1.0f}));
    ExpectNear({2.0f, 3.0f, 4.0f}, Vector3::Max({1.0f, 2.0f, 4.0f}, {2.0f, 3.0f, -1.0f}));
}

TEST(Vector3Test, ConversionsBetweenDimensions) {
    Vector3 widened = Vector2(1.0f, 2.0f);
    EXPECT_TRUE(widened.ExactlyEquals({1.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(static_cast<Vector2>(Vector3(1.0f, 2.0f, 3.0f)).ExactlyEquals({1.0f, 2.0f}));
    // Compiles only while the widening constructor stays implicit.
    Vector4 v4 = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(v4.ExactlyEquals({1.0f, 2.0f, 3.0f, 0.0f}));
    EXPECT_EQ(3.0f, Vector3(1.0f, 2.0f, 3.0f)[2]);
}

}  // namespace
}  // namespace engine
