/*
 * Checks sweeps, ray casts and closest points against contacts worked out by hand from plain
 * geometry. The main sweep test runs a table of shapes through one set of checks, while the others
 * probe misses, length limits, touching starts, triangle sides and repeatability. Where a hit is
 * expected, ASSERT_TRUE guards the optional before it is read, so a missing hit ends that test.
 */
#include "engine/physics/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

namespace engine::geom {
namespace {

// Radius of the swept sphere throughout; the expected distances below are built from it.
constexpr double kBall = 0.126;
// Absolute tolerance per component for hand-derived values; identities that need no such value are
// held to 1e-9 instead.
constexpr double kTol = 1e-4;

// At 90 degrees axis[0] is (0,0,-1) and axis[2] is (1,0,0), so a box's x half-extent ends up along
// world z.
Basis RotationY(double degrees) {
    // Left-handed, y up: a positive turn about y takes +z toward +x.
    const double a = degrees * M_PI / 180.0;
    Basis b;
    b.axis[0] = {std::cos(a), 0, -std::sin(a)};
    b.axis[1] = {0, 1, 0};
    b.axis[2] = {std::sin(a), 0, std::cos(a)};
    return b;
}

// Takes the expected value first; `what` tells which table row or check failed.
void ExpectNear(const DVec3& expected, const DVec3& actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, kTol) << what;
    EXPECT_NEAR(expected.y, actual.y, kTol) << what;
    EXPECT_NEAR(expected.z, actual.z, kTol) << what;
}

using AnyShape = std::variant<Sphere, Box, Capsule>;

// One row of the table: the shape and motion go in, and distance, point and normal are the
// expected contact, in the same meaning as in SweepHit.
struct SweepCase {
    std::string name;
    AnyShape shape;
    DVec3 origin;
    DVec3 dir;  // normalised by the test
    double distance;
    DVec3 point;
    DVec3 normal;
};

// std::visit picks the SphereSweep overload for the shape held. Triangle is not in the variant
// because its overload takes the extra frontOnly argument.
std::optional<SweepHit> Sweep(const AnyShape& s, const DVec3& o, const DVec3& d, double maxDistance) {
    return std::visit([&](const auto& shape) { return SphereSweep(shape, o, kBall, d, maxDistance); }, s);
}

TEST(GeometrySphereSweep, MatchesAnalyticContact) {
    const double r = kBall;
    // Sphere hit off-centre: centre offset 0.3 sideways, combined radius 0.626.
    const double sz = std::sqrt(0.626 * 0.626 - 0.09);
    // Direction from the target's centre to the ball's at contact. The centres are then 0.626
    // apart, 0.3 of it sideways and sz = 0.5494 along z, so the ball travels 4.4506.
    const DVec3 sn = Normalized({-0.3, 0, -sz});
    // Box edge (parallel to y) met 0.1 beyond the side face.
    const double ez = std::sqrt(r * r - 0.01);
    // Box corner met 0.05 beyond two faces.
    const double cz = std::sqrt(r * r - 0.005);
    // Capsule cap met 0.3 above its top sphere's centre.
    const double capz = std::sqrt(0.426 * 0.426 - 0.09);
    // Same construction with the combined radius 0.426: capz = 0.3025, so the travel is 4.6975.
    const DVec3 capn = Normalized({0, 0.3, -capz});
    const double cos30 = std::cos(M_PI / 6), sin30 = std::sin(M_PI / 6);
    // The capsule's axis crosses x = 0 at z = 5.5. The combined radius 0.326 is measured square to
    // the axis, whose normal has a z part of 2/sqrt(5), so along z it takes 0.326 * sqrt(5) / 2 =
    // 0.3645, giving 5.1355.
    const double slantT = 5.5 - 0.326 * std::sqrt(5.0) / 2;

    // The rows cover the separate paths of the solver: flat faces, a rounded edge and corner,
    // turned boxes, and the side, cap and slanted side of a capsule. The last row runs parallel to
    // the capsule's axis, where only the end sphere can answer.
    const SweepCase cases[] = {
        {"sphere head-on", Sphere{{0, 0, 5}, 0.5}, {0, 0, 0}, {0, 0, 1}, 5 - 0.5 - r, {0, 0, 4.5}, {0, 0, -1}},
        {"sphere off-centre", Sphere{{0.3, 0, 5}, 0.5}, {0, 0, 0}, {0, 0, 1}, 5 - sz,
         DVec3{0.3, 0, 5} + sn * 0.5, sn},
        {"sphere diagonal", Sphere{{3, 4, 0}, 1}, {0, 0, 0}, {0.6, 0.8, 0}, 5 - 1 - r, {2.4, 3.2, 0},
         {-0.6, -0.8, 0}},
        {"box face", Box{{0, 0, 5}, {}, {1, 1, 0.5}}, {0.2, -0.3, 0}, {0, 0, 1}, 4.5 - r, {0.2, -0.3, 4.5},
         {0, 0, -1}},
        {"box face from above", Box{{0, -0.5, 0}, {}, {10, 0.5, 10}}, {1, 2, 3}, {0, -1, 0}, 2 - r, {1, 0, 3},
         {0, 1, 0}},
        {"box edge", Box{{0, 0, 5}, {}, {1, 1, 0.5}}, {1.1, 0, 0}, {0, 0, 1}, 4.5 - ez, {1, 0, 4.5},
         Normalized({0.1, 0, -ez})},
        {"box corner", Box{{0, 0, 5}, {}, {1, 1, 0.5}}, {1.05, 1.05, 0}, {0, 0, 1}, 4.5 - cz, {1, 1, 4.5},
         Normalized({0.05, 0.05, -cz})},
        {"box turned 45 edge-on", Box{{0, 0, 5}, RotationY(45), {0.5, 0.5, 0.5}}, {0, 0.2, 0}, {0, 0, 1},
         5 - 0.5 * std::sqrt(2.0) - r, {0, 0.2, 5 - 0.5 * std::sqrt(2.0)}, {0, 0, -1}},
        {"box turned 30 face", Box{{0, 0, 5}, RotationY(30), {0.5, 0.5, 0.5}}, {0, 0, 0}, {0, 0, 1},
         5 - (0.5 + r) / cos30, DVec3{0, 0, 5 - (0.5 + r) / cos30} + DVec3{sin30, 0, cos30} * r,
         {-sin30, 0, -cos30}},
        {"capsule side", Capsule{{0, -1, 5}, {0, 1, 5}, 0.3}, {0, 0.4, 0}, {0, 0, 1}, 5 - 0.3 - r, {0, 0.4, 4.7},
         {0, 0, -1}},
        {"capsule cap", Capsule{{0, -1, 5}, {0, 0.2, 5}, 0.3}, {0, 0.5, 0}, {0, 0, 1}, 5 - capz,
         DVec3{0, 0.2, 5} + capn * 0.3, capn},
        {"capsule slanted", Capsule{{-1, 0, 5}, {1, 0, 6}, 0.2}, {0, 0, 0}, {0, 0, 1}, slantT,
         DVec3{0, 0, slantT} - Normalized({1, 0, -2}) * r, Normalized({1, 0, -2})},
        {"capsule along the sweep", Capsule{{0, 0, 5}, {0, 0, 7}, 0.2}, {0, 0, 0}, {0, 0, 1}, 5 - 0.2 - r,
         {0, 0, 4.8}, {0, 0, -1}},
    };
    for (const SweepCase& c : cases) {
        // The sweep needs a unit direction, or the returned t would not be a distance.
        const DVec3 dir = Normalized(c.dir);
        const auto hit = Sweep(c.shape, c.origin, dir, 100);
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_FALSE(hit->startOverlap) << c.name;
        EXPECT_NEAR(c.distance, hit->distance, kTol) << c.name;
        ExpectNear(c.point, hit->point, c.name + " point");
        ExpectNear(c.normal, hit->normal, c.name + " normal");
        // A property of the result itself, with no hand-derived number in it, hence the tighter
        // bound.
        EXPECT_NEAR(1.0, Length(hit->normal), 1e-9) << c.name;
        // The centre at the hit sits exactly one radius from the contact.
        EXPECT_NEAR(kBall, Length(c.origin + dir * hit->distance - hit->point), 1e-9) << c.name;
    }
}

TEST(GeometrySphereSweep, MissesAndLimits) {
    // Its near face is at z = 4.5, so a head-on ball stops after 4.5 - 0.126 = 4.374. At (1.1,
    // 1.1) the centre is 0.1414 from the edge line, more than the radius, though still within the
    // grown box's 1.126.
    const Box box{{0, 0, 5}, {}, {1, 1, 0.5}};
    // Passing 0.127 beyond the side face, just outside the ball's reach.
    EXPECT_FALSE(SphereSweep(box, {1.127, 0, 0}, kBall, {0, 0, 1}, 100).has_value());
    // Rounded corner: inside the grown box's corner but outside the corner sphere.
    EXPECT_FALSE(SphereSweep(box, {1.1, 1.1, 0}, kBall, {0, 0, 1}, 100).has_value());
    // The contact lies beyond the sweep's length, then exactly at it.
    EXPECT_FALSE(SphereSweep(box, {0, 0, 0}, kBall, {0, 0, 1}, 4.37).has_value());
    // A contact at exactly maxDistance still counts, since FinishSweep drops only t > maxDistance.
    EXPECT_TRUE(SphereSweep(box, {0, 0, 0}, kBall, {0, 0, 1}, 4.5 - kBall).has_value());
    // Moving away.
    EXPECT_FALSE(SphereSweep(box, {0, 0, 0}, kBall, {0, 0, -1}, 100).has_value());
    EXPECT_FALSE(SphereSweep(Sphere{{0, 0, 5}, 0.5}, {0, 0, 0}, kBall, {0, 0, -1}, 100).has_value());
    // Motion parallel to the capsule's axis, 5 away from it: the side test gives up on a parallel
    // ray and both end spheres are missed.
    EXPECT_FALSE(SphereSweep(Capsule{{0, -1, 5}, {0, 1, 5}, 0.3}, {0, 0, 0}, kBall, {0, 1, 0}, 100).has_value());
}

TEST(GeometrySphereSweep, StartOverlapAndTouching) {
    // The top face is at y = 0, so a centre at y = kBall just touches it.
    const Box ground{{0, -0.5, 0}, {}, {10, 0.5, 10}};
    // Sunk 1 mm into the ground.
    auto sunk = SphereSweep(ground, {0, kBall - 0.001, 0}, kBall, {0, 0, 1}, 1);
    ASSERT_TRUE(sunk.has_value());
    // Overlap is reported as a hit with the flag set, not as an empty result, so callers have to
    // look at startOverlap before using the normal.
    EXPECT_TRUE(sunk->startOverlap);
    // Resting exactly on it: rolling along or lifting off is no contact...
    EXPECT_FALSE(SphereSweep(ground, {0, kBall, 0}, kBall, {0, 0, 1}, 1).has_value());
    EXPECT_FALSE(SphereSweep(ground, {0, kBall, 0}, kBall, {0, 1, 0}, 1).has_value());
    // ...pressing into it is a contact at distance 0.
    auto pressed = SphereSweep(ground, {0, kBall, 0}, kBall, Normalized({0, -1, 1}), 1);
    ASSERT_TRUE(pressed.has_value());
    EXPECT_FALSE(pressed->startOverlap);
    // Compared exactly: the entry search starts from t = 0, so a touching start must not come out
    // slightly negative or positive.
    EXPECT_EQ(0.0, pressed->distance);
    ExpectNear({0, 1, 0}, pressed->normal, "pressed normal");
}

TEST(GeometrySphereSweep, TriangleFaceEdgeAndBackFace) {
    // In the plane z = 5, front facing -z (toward a ball coming from the origin).
    const Triangle tri{{-1, -1, 5}, {0, 1, 5}, {1, -1, 5}};
    ExpectNear({0, 0, -1}, tri.FrontNormal(), "front normal");
    // The plane contact falls inside the triangle, so the face path answers here; at y = -1.1 it
    // falls outside and the edge capsule answers.
    auto face = SphereSweep(tri, {0, 0, 0}, kBall, {0, 0, 1}, 10, true);
    ASSERT_TRUE(face.has_value());
    EXPECT_NEAR(5 - kBall, face->distance, kTol);
    ExpectNear({0, 0, 5}, face->point, "face point");
    ExpectNear({0, 0, -1}, face->normal, "face normal");
    // Bottom edge y = -1 met 0.1 below it.
    const double ez = std::sqrt(kBall * kBall - 0.01);
    auto edge = SphereSweep(tri, {0, -1.1, 0}, kBall, {0, 0, 1}, 10, true);
    ASSERT_TRUE(edge.has_value());
    EXPECT_NEAR(5 - ez, edge->distance, kTol);
    ExpectNear({0, -1, 5}, edge->point, "edge point");
    // From behind the ball passes when only front faces count.
    EXPECT_FALSE(SphereSweep(tri, {0, 0, 10}, kBall, {0, 0, -1}, 10, true).has_value());
    // The same motion with both sides enabled hits, and the normal flips to +z because it points
    // at the ball's centre rather than along FrontNormal.
    auto back = SphereSweep(tri, {0, 0, 10}, kBall, {0, 0, -1}, 10, false);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(5 - kBall, back->distance, kTol);
    ExpectNear({0, 0, 1}, back->normal, "back normal");
}

TEST(GeometryRaycast, PrimitivesAndInsideStart) {
    auto s = Raycast(Sphere{{0, 0, 5}, 1}, {0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(s.has_value());
    EXPECT_NEAR(4, s->distance, 1e-12);
    ExpectNear({0, 0, -1}, s->normal, "sphere normal");

    // Spans z = 3 to 7 and x = -0.5 to 0.5 in the world, which gives the distances 3 from the
    // front and 5 - 0.5 = 4.5 from the side.
    const Box box{{0, 0, 5}, RotationY(90), {2, 1, 0.5}};  // turned: its x half-extent now lies along z
    auto b = Raycast(box, {0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(b.has_value());
    EXPECT_NEAR(3, b->distance, 1e-12);
    ExpectNear({0, 0, -1}, b->normal, "box normal");
    auto side = Raycast(box, {5, 0.5, 5.2}, {-1, 0, 0}, 10);
    ASSERT_TRUE(side.has_value());
    EXPECT_NEAR(4.5, side->distance, 1e-12);
    ExpectNear({1, 0, 0}, side->normal, "box side normal");

    // Straight down the axis, so the side yields nothing and the hit comes from the end sphere,
    // whose top is at y = 2.5.
    auto c = Raycast(Capsule{{0, 0, 5}, {0, 2, 5}, 0.5}, {0, 3, 5}, {0, -1, 0}, 10);
    ASSERT_TRUE(c.has_value());
    EXPECT_NEAR(0.5, c->distance, 1e-12);
    ExpectNear({0, 1, 0}, c->normal, "capsule cap normal");

    // Rays starting inside a solid do not hit it; too short rays neither.
    EXPECT_FALSE(Raycast(Sphere{{0, 0, 0}, 1}, {0, 0, 0}, {0, 0, 1}, 10).has_value());
    // Crosses no face on the way in, so EnterAabb leaves the axis at -1.
    EXPECT_FALSE(Raycast(box, {0, 0, 5}, {0, 0, 1}, 10).has_value());
    EXPECT_FALSE(Raycast(Capsule{{0, 0, 0}, {0, 2, 0}, 0.5}, {0, 1, 0.2}, {0, 0, 1}, 10).has_value());
    EXPECT_FALSE(Raycast(Sphere{{0, 0, 5}, 1}, {0, 0, 0}, {0, 0, 1}, 3.99).has_value());

    const Triangle tri{{-1, -1, 5}, {0, 1, 5}, {1, -1, 5}};
    auto t = Raycast(tri, {0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(5, t->distance, 1e-12);
    EXPECT_FALSE(Raycast(tri, {0, 0, 10}, {0, 0, -1}, 10).has_value());  // back face
    // At y = 0.9 the triangle is only 0.05 wide to each side of x = 0.
    EXPECT_FALSE(Raycast(tri, {0.9, 0.9, 0}, {0, 0, 1}, 10).has_value());  // outside the triangle
}

TEST(GeometryClosestPoint, InsideOutsideAndRegions) {
    const Box box{{0, 0, 0}, RotationY(90), {2, 1, 0.5}};
    ExpectNear({0.1, 0.2, 0.3}, ClosestPoint(box, {0.1, 0.2, 0.3}), "inside box");
    // The turned box reaches 0.5 along x and 1 along y, so (3,4,0) is clamped on both and keeps z
    // = 0.
    ExpectNear({0.5, 1, 0}, ClosestPoint(box, {3, 4, 0}), "turned box corner edge");
    ExpectNear({0, 0, 2}, ClosestPoint(Capsule{{0, 0, 0}, {0, 0, 1}, 1}, {0, 0, 5}), "capsule cap");
    const Triangle tri{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    ExpectNear({0.25, 0.25, 0}, ClosestPoint(tri, {0.25, 0.25, 3}), "triangle face");
    ExpectNear({0, 0, 0}, ClosestPoint(tri, {-1, -1, 0}), "triangle vertex");
    // (1,1,0) lies beyond the slanted edge from (0,1,0) to (1,0,0) and projects onto its middle.
    ExpectNear({0.5, 0.5, 0}, ClosestPoint(tri, {1, 1, 0}), "triangle edge");
}

// EXPECT_EQ compares the doubles with no tolerance. An oblique direction and a turned box make
// rounding take part in nearly every step. Both sweeps run in the same process, so this shows
// repeatability there and not across machines.
TEST(GeometrySphereSweep, SameInputsGiveBitIdenticalResults) {
    const Box box{{0.37, 1.21, 9.5}, RotationY(17.3), {0.8, 1.2, 0.25}};
    const DVec3 o{0.11, 0.9, 0.013};
    const DVec3 d = Normalized({0.03, 0.02, 1});
    auto a = SphereSweep(box, o, kBall, d, 20);
    auto b = SphereSweep(box, o, kBall, d, 20);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->distance, b->distance);
    EXPECT_EQ(a->point.x, b->point.x);
    EXPECT_EQ(a->point.y, b->point.y);
    EXPECT_EQ(a->point.z, b->point.z);
    EXPECT_EQ(a->normal.x, b->normal.x);
    EXPECT_EQ(a->normal.z, b->normal.z);
}

}  // namespace
}  // namespace engine::geom
