/*
 * Pins down the conventions of the quaternion math: which way a positive angle turns, the order of
 * Euler axes, the range of returned angles and the results for degenerate directions. Vectors are
 * compared component by component, while quaternions are compared through their dot product.
 * AngleAxis is checked first against plain basis vectors, and later tests then use it as the
 * expected value for Euler, Slerp and RotateTowards. The tests share no state, so they can run in
 * any order.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The tolerance applies to each component on its own. A failure also prints the other two
// components, so one message shows the whole vector.
void ExpectNear(Vector3 expected, Vector3 actual, float tol = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tol) << "y=" << actual.y << " z=" << actual.z;
    EXPECT_NEAR(expected.y, actual.y, tol) << "x=" << actual.x << " z=" << actual.z;
    EXPECT_NEAR(expected.z, actual.z, tol) << "x=" << actual.x << " y=" << actual.y;
}

// Same rotation regardless of the sign of the quaternion.
void ExpectSameRotation(Quaternion a, Quaternion b, float tol = 1e-4f) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations.
    // A tolerance of 1e-4 thus accepts about 1.6 degrees of difference, and 1e-3 about 5 degrees.
    // A result that is far from unit length can fail too.
    EXPECT_NEAR(1.0f, std::fabs(Quaternion::Dot(a, b)), tol)
        << "a=(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") b=(" << b.x << "," << b.y << "," << b.z
        << "," << b.w << ")";
}

TEST(QuaternionTest, PositiveYawTurnsForwardTowardRight) {
    ExpectNear(Vector3::right(), Quaternion::AngleAxis(90.0f, Vector3::up()) * Vector3::forward());
    // Halfway between forward and right, x and z are both sqrt(0.5), about 0.707, which keeps the
    // length at 1.
    ExpectNear({std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)},
               Quaternion::AngleAxis(45.0f, Vector3::up()) * Vector3::forward());
    // Positive pitch about +x turns forward down; positive roll about +z turns up toward left.
    ExpectNear(Vector3::down(), Quaternion::AngleAxis(90.0f, Vector3::right()) * Vector3::forward());
    ExpectNear(Vector3::left(), Quaternion::AngleAxis(90.0f, Vector3::forward()) * Vector3::up());
    // The axis need not be unit length.
    ExpectNear(Vector3::right(), Quaternion::AngleAxis(90.0f, {0.0f, 5.0f, 0.0f}) * Vector3::forward());
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
        {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        {{0.0f, 0.0f, 90.0f}, Vector3::up(), Vector3::left()},
        // Z before Y: up -> left (roll), then left -> forward (yaw).
        {{0.0f, 90.0f, 90.0f}, Vector3::up(), Vector3::forward()},
        // X before Y: right stays right under pitch, then yaw takes it back.
        {{90.0f, 90.0f, 0.0f}, Vector3::right(), Vector3::back()},
        // Z before X: up -> left under roll, pitch leaves left alone.
        {{90.0f, 0.0f, 90.0f}, Vector3::up(), Vector3::left()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(c.expected, Quaternion::Euler(c.euler) * c.input);
    }
    // Three nonzero angles per triple make the order matter; with a single nonzero angle any order
    // would give the same rotation.
    const Vector3 angles[] = {{10.0f, 20.0f, 30.0f}, {-45.0f, 170.0f, 80.0f}, {89.0f, -120.0f, 5.0f}};
    for (Vector3 e : angles) {
        // The rightmost factor acts on a vector first, so this product spells out roll, then
        // pitch, then yaw.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        ExpectSameRotation(composed, Quaternion::Euler(e));
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Pitch stays strictly between -90 and 90 here, so the same triple can come back apart from
    // wrapping: -30 becomes 330 and 400 becomes 40.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-30.0f, -45.0f, -10.0f}, {330.0f, 315.0f, 350.0f}},
        {{45.0f, 270.0f, 180.0f}, {45.0f, 270.0f, 180.0f}},
        {{80.0f, 359.0f, 1.0f}, {80.0f, 359.0f, 1.0f}},
        {{0.0f, 400.0f, 0.0f}, {0.0f, 40.0f, 0.0f}},
        {{-89.0f, 10.0f, 0.0f}, {271.0f, 10.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // The comparison is on plain numbers, not modulo 360: an angle of 359.999 where 0 is
        // expected fails. The tolerance is in degrees and leaves room for float trigonometry.
        ExpectNear(c.out, e, 2e-3f);
    }
}

TEST(QuaternionTest, EulerAnglesAlwaysDescribeTheSameRotation) {
    // Including pitch past 90 (another triple comes back) and straight up/down (gimbal).
    const Vector3 inputs[] = {{120.0f, 30.0f, 40.0f}, {90.0f, 30.0f, 20.0f}, {-90.0f, 50.0f, 10.0f},
                              {180.0f, 0.0f, 0.0f},   {0.0f, 180.0f, 0.0f}, {-0.00001f, -0.00001f, 0.0f}};
    for (Vector3 in : inputs) {
        SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
        Vector3 e = Quaternion::Euler(in).eulerAngles();
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            // The strict bound matters for the -0.00001 input. Floats near 360 are about 0.00003
            // apart, so adding 360 to such a tiny negative angle rounds to exactly 360.
            EXPECT_LT(a, 360.0f);
        }
        // The triples may differ, so the rotations they build are compared instead.
        ExpectSameRotation(Quaternion::Euler(in), Quaternion::Euler(e), 1e-3f);
    }
}

TEST(QuaternionTest, LookRotation) {
    ExpectSameRotation(Quaternion::identity(), Quaternion::LookRotation(Vector3::forward()));
    ExpectSameRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f), Quaternion::LookRotation(Vector3::right()));
    ExpectSameRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f), Quaternion::LookRotation(Vector3::back()));

    // Normalized because it is later compared with a rotated unit vector, which keeps length 1.
    Vector3 dir = Vector3(1.0f, 1.0f, 2.0f).normalized();
    Quaternion q = Quaternion::LookRotation(dir, Vector3::up());
    ExpectNear(dir, q * Vector3::forward());
    // Up stays as close to world up as the direction allows; right stays level.
    EXPECT_NEAR(0.0f, (q * Vector3::right()).y, 1e-5f);
    // Level right and perpendicular up would also hold for an upside-down result; the sign of y
    // rules that out.
    EXPECT_GT((q * Vector3::up()).y, 0.0f);
    EXPECT_NEAR(0.0f, Vector3::Dot(q * Vector3::up(), dir), 1e-5f);

    // Rolled: up given as right.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    ExpectNear(Vector3::right(), rolled * Vector3::up());

    // Looking along the up vector or at nothing stays finite.
    Quaternion straightUp = Quaternion::LookRotation(Vector3::up(), Vector3::up());
    // With direction and up parallel, the roll is not determined, so only the forward axis is
    // checked.
    ExpectNear(Vector3::up(), straightUp * Vector3::forward());
    ExpectSameRotation(Quaternion::identity(), Quaternion::LookRotation(Vector3::zero()));
}

TEST(QuaternionTest, FromToRotationMapsFromOntoTo) {
    // Covers unequal lengths, identical directions and exact opposites. For opposites the cross
    // product is zero and gives no axis, and many half turns are valid, so the test checks where
    // the vector lands and not which quaternion is returned.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::forward(), Vector3::right()},
        {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
        {Vector3::up(), Vector3::up()},
        {Vector3::up(), Vector3::down()},
        {Vector3::right(), Vector3::left()},
        {{1.0f, 1.0f, 0.0f}, {-2.0f, -2.0f, 0.0f}},
    };
    for (auto [from, to] : cases) {
        SCOPED_TRACE(testing::Message() << from.x << "," << from.y << "," << from.z);
        // A rotation cannot change length, so both sides are normalized before comparing.
        ExpectNear(to.normalized(), Quaternion::FromToRotation(from, to) * from.normalized());
    }
}

TEST(QuaternionTest, SlerpHalfwayAndClamping) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up());
    ExpectSameRotation(Quaternion::AngleAxis(45.0f, Vector3::up()), Quaternion::Slerp(a, b, 0.5f));
    // Slerp clamps t to the range 0 to 1, so 2 gives b and -1 gives a. The unclamped form carries
    // on past b, to 2 * 90 = 180 degrees.
    ExpectSameRotation(b, Quaternion::Slerp(a, b, 2.0f));
    ExpectSameRotation(a, Quaternion::Slerp(a, b, -1.0f));
    ExpectSameRotation(Quaternion::AngleAxis(180.0f, Vector3::up()), Quaternion::SlerpUnclamped(a, b, 2.0f));
    // The negated quaternion is the same rotation; Slerp still takes the short way.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Here the dot product of a and negB is negative. Interpolating without flipping a sign would
    // go the long way round and reach -135 degrees at the midpoint instead of 45.
    ExpectSameRotation(Quaternion::AngleAxis(45.0f, Vector3::up()), Quaternion::Slerp(a, negB, 0.5f));
    // Lerp agrees at the midpoint of a symmetric pair.
    ExpectSameRotation(Quaternion::AngleAxis(45.0f, Vector3::up()), Quaternion::Lerp(a, b, 0.5f));
    // Identical ends have zero angle between them, where the usual slerp formula would divide by
    // sin(0).
    ExpectSameRotation(b, Quaternion::Slerp(b, b, 0.3f));
}

TEST(QuaternionTest, InverseAngleRotateTowards) {
    Quaternion q = Quaternion::Euler(30.0f, 60.0f, -20.0f);
    ExpectSameRotation(Quaternion::identity(), q * Quaternion::Inverse(q));
    Vector3 p{1.0f, 2.0f, 3.0f};
    ExpectNear(p, Quaternion::Inverse(q) * (q * p));

    Quaternion a = Quaternion::AngleAxis(30.0f, Vector3::up());
    Quaternion b = Quaternion::AngleAxis(100.0f, Vector3::up());
    EXPECT_NEAR(70.0f, Quaternion::Angle(a, b), 1e-3f);
    // Exact on purpose: a dot product just one float step below 1 would already give about 0.04
    // degrees through acos.
    EXPECT_EQ(0.0f, Quaternion::Angle(a, a));

    // The step is in degrees: 30 + 10 = 40. A step of 500 exceeds the 70 degrees left and stops at
    // b.
    ExpectSameRotation(Quaternion::AngleAxis(40.0f, Vector3::up()), Quaternion::RotateTowards(a, b, 10.0f));
    ExpectSameRotation(b, Quaternion::RotateTowards(a, b, 500.0f));

    EXPECT_TRUE(a == a);
    EXPECT_TRUE(a != b);
}

TEST(QuaternionTest, ToAngleAxis) {
    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(75.0f, {0.0f, 0.0f, 2.0f}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(75.0f, angle, 1e-3f);
    // The axis went in with length 2 and comes back with length 1.
    ExpectNear(Vector3::forward(), axis);
    Quaternion::identity().ToAngleAxis(angle, axis);
    // No turn has no particular axis, so only the angle is checked.
    EXPECT_EQ(0.0f, angle);
}

}  // namespace
}  // namespace engine
