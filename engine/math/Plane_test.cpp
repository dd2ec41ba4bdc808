/*
 * Checks Ray's normalized direction and Plane's raycast, side, distance and closest-point results
 * on planes simple enough to work out by hand. Most raycasts run from one table against the ground
 * plane y = 0.
 */
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/engine/VectorExpect.h"

namespace engine {
namespace {

using testdata::ExpectNear;

TEST(RayTest, DirectionIsNormalized) {
    Ray r({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f});
    ExpectNear(Vector3::forward(), r.direction());
    // The given direction has length 5, yet GetPoint(2) moves 2 units, because the distance runs
    // along the unit direction.
    ExpectNear({1.0f, 0.0f, 2.0f}, r.GetPoint(2.0f));
    r.setDirection({0.0f, -3.0f, 0.0f});
    ExpectNear(Vector3::down(), r.direction());
}

TEST(PlaneTest, RaycastFrontBehindParallel) {
    const Plane ground(Vector3::up(), Vector3::zero());
    struct Case {
        const char* name;
        Vector3 origin, direction;
        bool hit;
        float enter;
    };
    const Case cases[] = {
        {"front", {0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, true, 5.0f},
        {"slanted", {0.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 1.0f}, true, 3.0f * std::sqrt(2.0f)},
        {"from below", {0.0f, -2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, true, 2.0f},
        {"behind", {0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, -5.0f},
        {"parallel", {0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, 0.0f},
        {"parallel in plane", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, false, 0.0f},
        {"starting on plane", {0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start value that no case expects shows that Raycast writes enter even when it returns
        // false.
        float enter = 123.0f;
        EXPECT_EQ(c.hit, ground.Raycast(Ray(c.origin, c.direction), enter));
        // For the slanted ray the unit direction falls 0.707 per unit, so a height of 3 takes 3 /
        // 0.707 = 4.243.
        EXPECT_NEAR(c.enter, enter, 1e-5f);
    }
    // Offset plane y = 2.
    const Plane raised(Vector3::up(), Vector3{0.0f, 2.0f, 0.0f});
    float enter = 0.0f;
    EXPECT_TRUE(raised.Raycast(Ray({0.0f, 5.0f, 0.0f}, Vector3::down()), enter));
    EXPECT_NEAR(3.0f, enter, 1e-5f);
}

TEST(PlaneTest, DistancesSidesAndClosestPoint) {
    const Plane p(Vector3{0.0f, 2.0f, 0.0f}, Vector3{0.0f, 3.0f, 0.0f});
    EXPECT_TRUE(p.normal.ExactlyEquals(Vector3::up()));
    // The distance uses the normalized normal; the raw length 2 would have given -6.
    EXPECT_FLOAT_EQ(-3.0f, p.distance);
    EXPECT_FLOAT_EQ(2.0f, p.GetDistanceToPoint({7.0f, 5.0f, 1.0f}));
    EXPECT_FLOAT_EQ(-3.0f, p.GetDistanceToPoint({0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(p.GetSide({0.0f, 4.0f, 0.0f}));
    // A point exactly on the plane does not count as the positive side.
    EXPECT_FALSE(p.GetSide({0.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(p.SameSide({0.0f, 4.0f, 0.0f}, {9.0f, 10.0f, 0.0f}));
    EXPECT_FALSE(p.SameSide({0.0f, 4.0f, 0.0f}, {0.0f, 2.0f, 0.0f}));
    // The point is 2 above the plane, so it moves down by 2 and keeps x and z.
    ExpectNear({7.0f, 3.0f, 1.0f}, p.ClosestPointOnPlane({7.0f, 5.0f, 1.0f}));
    ExpectNear(Vector3::down(), p.flipped().normal);

    // Three points: normal from the left-handed winding.
    const Plane tri(Vector3::zero(), Vector3::forward(), Vector3::right());
    // The edges are +z and +x, and Cross(+z, +x) is +y.
    ExpectNear(Vector3::up(), tri.normal);
}

}  // namespace
}  // namespace engine
