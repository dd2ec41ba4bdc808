/*
 * These tests pin down the box arithmetic with hand-checked numbers: ray hits and signed
 * distances, containment, closest points, growth and overlap. The first test runs a table of rays
 * against one fixed box through both overloads of the ray query. The second changes its boxes as
 * it goes, so its later expectations depend on the earlier Encapsulate calls.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/engine/VectorExpect.h"

namespace engine {
namespace {

using testdata::ExpectNear;

TEST(BoundsTest, IntersectRay) {
    const Bounds box(Vector3::zero(), {2.0f, 2.0f, 2.0f});
    struct Case {
        const char* name;
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // The box spans -1 to 1 on each axis, so the head-on ray from z = -5 enters after 4. The
    // diagonal direction has length sqrt(2), yet the distance is in world units: (-3,-3) to
    // (-1,-1) is 2 * sqrt(2). From inside, the distance is negative, pointing back to the entry
    // face: -1 - 0.5 = -1.5.
    const Case cases[] = {
        {"head on", {0.0f, 0.0f, -5.0f}, Vector3::forward(), true, 4.0f},
        {"from above", {0.5f, 10.0f, 0.5f}, Vector3::down(), true, 9.0f},
        {"diagonal", {-3.0f, -3.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, true, 2.0f * std::sqrt(2.0f)},
        {"miss beside", {2.0f, 0.0f, -5.0f}, Vector3::forward(), false, 0.0f},
        {"pointing away", {0.0f, 0.0f, -5.0f}, Vector3::back(), false, 0.0f},
        {"inside", {0.0f, 0.0f, 0.5f}, Vector3::forward(), true, -1.5f},
        {"grazing face", {1.0f, 0.0f, -5.0f}, Vector3::forward(), true, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start value matches no expected distance, so a hit that fails to write its result is
        // caught.
        float distance = 99.0f;
        EXPECT_EQ(c.hit, box.IntersectRay(Ray(c.origin, c.direction), distance));
        if (c.hit) {
            EXPECT_NEAR(c.distance, distance, 1e-4f);
        }
        EXPECT_EQ(c.hit, box.IntersectRay(Ray(c.origin, c.direction)));
    }
}

TEST(BoundsTest, ContainsEncapsulateClosestPoint) {
    // The arguments are centre and full size, so the extents are half of (2, 4, 6).
    Bounds b(Vector3{1.0f, 1.0f, 1.0f}, Vector3{2.0f, 4.0f, 6.0f});
    ExpectNear({1.0f, 2.0f, 3.0f}, b.extents);
    ExpectNear({0.0f, -1.0f, -2.0f}, b.min());
    ExpectNear({2.0f, 3.0f, 4.0f}, b.max());
    EXPECT_TRUE(b.Contains({2.0f, 3.0f, 4.0f}));  // on a corner
    EXPECT_FALSE(b.Contains({2.01f, 0.0f, 0.0f}));

    ExpectNear({1.0f, 1.0f, 1.0f}, b.ClosestPoint({1.0f, 1.0f, 1.0f}));
    ExpectNear({2.0f, 3.0f, 0.0f}, b.ClosestPoint({5.0f, 7.0f, 0.0f}));
    // The closest point is (2, 3, 0), leaving offsets of 3 and 4, whose squares add up to 25.
    EXPECT_FLOAT_EQ(9.0f + 16.0f, b.SqrDistance({5.0f, 7.0f, 0.0f}));
    EXPECT_FLOAT_EQ(0.0f, b.SqrDistance({0.5f, 0.5f, 0.5f}));

    b.Encapsulate(Vector3{5.0f, 0.0f, 0.0f});
    ExpectNear({0.0f, -1.0f, -2.0f}, b.min());
    ExpectNear({5.0f, 3.0f, 4.0f}, b.max());
    // This box reaches down to (-1, -11, -1), so x and y of the minimum move while z keeps its
    // lower -2.
    b.Encapsulate(Bounds(Vector3{0.0f, -10.0f, 0.0f}, Vector3{2.0f, 2.0f, 2.0f}));
    ExpectNear({-1.0f, -11.0f, -2.0f}, b.min());

    Bounds a(Vector3::zero(), Vector3{2.0f, 2.0f, 2.0f});
    // Box a ends at x = 1, exactly where this one starts; shared faces count as overlap.
    EXPECT_TRUE(a.Intersects(Bounds(Vector3{2.0f, 0.0f, 0.0f}, Vector3{2.0f, 2.0f, 2.0f})));  // touching
    EXPECT_FALSE(a.Intersects(Bounds(Vector3{2.1f, 0.0f, 0.0f}, Vector3{2.0f, 2.0f, 2.0f})));
    // Expand adds to the full size, not to each side: 2 + 2 = 4.
    a.Expand(2.0f);
    ExpectNear({4.0f, 4.0f, 4.0f}, a.size());
}

}  // namespace
}  // namespace engine
