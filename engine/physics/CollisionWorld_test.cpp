/*
 * Checks the collision world through its public calls, with boxes, a sphere and small meshes whose
 * hit distances can be worked out by hand. Each test builds its own world, so handles and orders
 * carry nothing over from one test to the next. Bodies go in through Add, and queries then have to
 * reflect later Remove and Update calls. Expected distances run from the query origin to the
 * surface, less the radius for a sweep.
 */
#include "engine/physics/CollisionWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine::phys {
namespace {

using geom::DVec3;

constexpr double kInf = std::numeric_limits<double>::infinity();

// The half extents are 0.5, so a box centred at z = 5 is met at z = 4.5 by a ray along +z.
geom::Box UnitBox(DVec3 c) { return geom::Box{c, {}, {0.5, 0.5, 0.5}}; }

std::shared_ptr<TriangleMesh> Quad() {
    // 2 m square at y = 0, front faces up.
    return std::make_shared<TriangleMesh>(std::vector<DVec3>{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}},
                                          std::vector<int32_t>{0, 1, 2, 0, 2, 3});
}

TEST(CollisionWorld, HandlesAreReusedAndRemovedBodiesVanish) {
    CollisionWorld w;
    const int32_t a = w.Add(1, 0, false, UnitBox({0, 0, 5}));
    const int32_t b = w.Add(2, 0, false, UnitBox({0, 0, 8}));
    EXPECT_EQ(2, w.bodyCount());
    w.Remove(a);
    EXPECT_FALSE(w.Contains(a));
    // The removed box would have answered at 4.5. The remaining one has its near face at 8 - 0.5 =
    // 7.5.
    auto hit = w.Raycast({0, 0, 0}, {0, 0, 1}, kInf, {});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(b, hit->body);
    EXPECT_NEAR(7.5, hit->distance, 1e-12);
    const int32_t c = w.Add(3, 0, false, UnitBox({0, 0, 2}));
    // The freed handle comes back for a different body, so a handle kept after Remove may name a
    // newcomer.
    EXPECT_EQ(a, c);
    EXPECT_EQ(c, w.Raycast({0, 0, 0}, {0, 0, 1}, kInf, {})->body);
    w.Remove(c);
    w.Remove(c);  // twice is harmless
    EXPECT_EQ(1, w.bodyCount());
    // Unlike Remove, Update refuses a dead handle by throwing.
    EXPECT_THROW(w.Update(c, 0, false, UnitBox({})), std::out_of_range);
}

TEST(CollisionWorld, TiesGoToTheEarlierOrder) {
    CollisionWorld w;
    // The higher order goes in first, so breaking ties by insertion would pick the wrong box.
    const int32_t late = w.Add(20, 0, false, UnitBox({0, 0, 5}));
    const int32_t early = w.Add(10, 0, false, UnitBox({0, 0, 5}));
    EXPECT_EQ(early, w.Raycast({0, 0, 0}, {0, 0, 1}, 10, {})->body);
    std::vector<QueryHit> hits;
    w.SphereCastAll({0, 0, 0}, 0.126, {0, 0, 1}, 10, {}, hits);
    ASSERT_EQ(2u, hits.size());
    EXPECT_EQ(early, hits[0].body);
    EXPECT_EQ(late, hits[1].body);
    std::vector<int32_t> over;
    w.OverlapSphere({0, 0, 5}, 0.1, {}, over);
    EXPECT_EQ((std::vector<int32_t>{early, late}), over);
}

TEST(CollisionWorld, LayerOutsideTheMaskOrRangeIsNeverHit) {
    CollisionWorld w;
    w.Add(1, 31, false, UnitBox({0, 0, 5}));
    w.Add(2, 40, false, UnitBox({0, 0, 3}));  // a bad layer matches no mask
    Filter only31;
    only31.layerMask = 1u << 31;
    auto hit = w.Raycast({0, 0, 0}, {0, 0, 1}, kInf, only31);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(4.5, hit->distance, 1e-12);
    // This mask holds bits 0 to 30. Layer 40 must still miss: a shift count wrapped modulo 32
    // would turn it into layer 8 and hit the box at z = 3.
    only31.layerMask = ~(1u << 31);
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, kInf, only31).has_value());
}

TEST(CollisionWorld, MeshInstancesShareTrianglesAndFollowTheirPlacement) {
    CollisionWorld w;
    auto quad = Quad();
    MeshInstance floor{quad, {0, 0, 0}, {}, {1, 1, 1}};
    MeshInstance raised{quad, {10, 2, 0}, {}, {3, 1, 3}};
    w.Add(1, 0, false, floor);
    const int32_t r = w.Add(2, 0, false, raised);
    // Scale 3 about x = 10 stretches the quad to x 7..13 and z -3..3, so the ray lands on it and
    // not on the floor, which ends at x = 1. The distance is 5 - 2 = 3.
    auto hit = w.Raycast({12.5, 5, 2.5}, {0, -1, 0}, kInf, {});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(r, hit->body);
    EXPECT_NEAR(3, hit->distance, 1e-9);
    DVec3 min, max;
    w.Bounds(r, min, max);
    EXPECT_NEAR(7, min.x, 1e-12);
    EXPECT_NEAR(13, max.x, 1e-12);
    // A mirrored placement turns the front faces down.
    MeshInstance flipped{quad, {0, 0, 0}, {}, {1, -1, 1}};
    w.Update(r, 0, false, flipped);
    std::vector<QueryHit> hits;
    // Both quads lie at y = 0, but the sweep comes from below and meets the floor's back face,
    // which does not count. Only the mirrored quad faces down.
    w.SphereCastAll({0.5, -3, 0.5}, 0.126, {0, 1, 0}, 10, {}, hits);
    ASSERT_EQ(1u, hits.size());
    EXPECT_EQ(r, hits[0].body);
    EXPECT_NEAR(3 - 0.126, hits[0].distance, 1e-9);
    EXPECT_NEAR(-1, hits[0].normal.y, 1e-12);
}

TEST(CollisionWorld, BadMeshDataIsDroppedNotFatal) {
    // A trailing partial triangle and an out-of-range index are dropped.
    auto mesh = std::make_shared<TriangleMesh>(std::vector<DVec3>{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}},
                                               std::vector<int32_t>{0, 1, 2, 0, 1, 7, 2, 1});
    // Only 0, 1, 2 survives: index 7 exceeds the last vertex, 2, and the final pair is incomplete.
    EXPECT_EQ(1, mesh->triangleCount());
    auto empty = std::make_shared<TriangleMesh>(std::vector<DVec3>{}, std::vector<int32_t>{});
    EXPECT_EQ(0, empty->triangleCount());
    CollisionWorld w;
    w.Add(1, 0, false, MeshInstance{empty, {}, {}, {1, 1, 1}});
    EXPECT_FALSE(w.Raycast({0, 5, 0}, {0, -1, 0}, kInf, {}).has_value());
    std::vector<int32_t> over;
    w.OverlapSphere({0, 0, 0}, 1, {}, over);
    EXPECT_TRUE(over.empty());
    // A zero scale collapses the mesh: no hits rather than a division by zero.
    w.Add(2, 0, false, MeshInstance{mesh, {}, {}, {0, 1, 1}});
    EXPECT_FALSE(w.SphereCast({-0.5, 2, 0.5}, 0.126, {0, -1, 0}, 5, {}).has_value());
}

TEST(CollisionWorld, LongAndDegenerateQueries) {
    CollisionWorld w;
    w.Add(1, 0, false, geom::Sphere{{0, 0, 5000}, 1});
    auto hit = w.Raycast({0, 0, 0}, {0, 0, 1}, kInf, {});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(4999, hit->distance, 1e-9);
    // A zero direction breaks the unit-length rule, yet yields no hit, as do a negative radius and
    // a negative distance below.
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 0}, kInf, {}).has_value());
    EXPECT_FALSE(w.SphereCast({0, 0, 0}, -1, {0, 0, 1}, kInf, {}).has_value());
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, -1, {}).has_value());
}

}  // namespace
}  // namespace engine::phys
