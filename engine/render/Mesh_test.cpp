/*
 * Checks the rules Mesh keeps between its arrays: bounds track the vertices, triangles stay in
 * range, and per-vertex arrays match the vertex count or go away. Refused input must leave the old
 * data in place. The bounds are also compared with a plain one-vertex-at-a-time loop, since
 * RecalculateBounds works on several floats at once.
 */
#include "engine/render/Mesh.h"

#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

using namespace engine;

namespace {

class MeshTest : public EngineFixture {};

TEST_F(MeshTest, BoundsFollowVertices) {
  Mesh m;
  m.SetVertices({{-1, 0, 2}, {3, 4, 2}, {0, -2, 6}});
  EXPECT_EQ(m.bounds().min(), Vector3(-1, -2, 2));
  EXPECT_EQ(m.bounds().max(), Vector3(3, 4, 6));
  m.Clear();
  EXPECT_EQ(m.vertexCount(), 0);
  EXPECT_EQ(m.bounds().size(), Vector3::zero());
}

TEST_F(MeshTest, SwappedVerticesHandTheOldOnesBackAndMoveTheBounds) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 1, 1}, {2, 0, 0}});
  EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
  std::vector<Vector3> next{{-1, 0, 0}, {0, 5, 0}, {1, 0, 3}};
  m.SwapVertices(next);
  EXPECT_EQ(m.vertices(), (std::vector<Vector3>{{-1, 0, 0}, {0, 5, 0}, {1, 0, 3}}));
  EXPECT_EQ(next, (std::vector<Vector3>{{0, 0, 0}, {1, 1, 1}, {2, 0, 0}}));
  EXPECT_EQ(m.bounds().min(), Vector3(-1, 0, 0));
  EXPECT_EQ(m.bounds().max(), Vector3(1, 5, 3));
  // Three vertices replaced three, so the indices still fit and the triangles survive the swap.
  EXPECT_EQ(m.triangles(), (std::vector<int32_t>{0, 1, 2}));
  // Fewer vertices still drop the triangles past them.
  std::vector<Vector3> fewer{{0, 0, 0}};
  // Indices 1 and 2 now point past the single vertex, so the whole list is cleared, and the three
  // old vertices come back in the argument.
  m.SwapVertices(fewer);
  EXPECT_TRUE(m.triangles().empty());
  EXPECT_EQ(fewer.size(), 3u);
}

// The bounds take their vertices several floats at a time: each count, the
// last vertex, signed zeros and a NaN must come out as one vertex at a time.
TEST_F(MeshTest, BoundsPickAsOneVertexAtATime) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Vector3> all{{0.0f, -0.0f, 3}, {-0.0f, 0.0f, -1}, {nan, 2, 0.5f}, {4, nan, -7},
                                 {-5, 1, nan},     {2, -9, 8},        {1, 1, 1},        {-0.0f, 12, -0.0f}};
  // Counts 1 and 2 skip the four-float loop in RecalculateBounds; from 3 on it runs, with the last
  // vertex folded in separately.
  for (size_t n = 1; n <= all.size(); ++n) {
    SCOPED_TRACE(n);
    const std::vector<Vector3> vertices(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    Vector3 mn = vertices.front(), mx = vertices.front();
    for (const Vector3& v : vertices) {
      mn = Vector3::Min(mn, v);
      mx = Vector3::Max(mx, v);
    }
    Mesh m;
    m.SetVertices(vertices);
    // Bit for bit, NaNs and zeros' signs included.
    Bounds want;
    want.SetMinMax(mn, mx);
    const Bounds got = m.bounds();
    // Comparing floats with == would accept -0 for 0 and reject a NaN against itself, so the bytes
    // are compared.
    EXPECT_EQ(std::memcmp(&got.center, &want.center, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&got.extents, &want.extents, sizeof(Vector3)), 0);
  }
}

TEST_F(MeshTest, BadTrianglesAreRefused) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
  struct Case {
    std::vector<int32_t> tris;
  };
  // In turn: a length that is not a multiple of three, an index equal to the vertex count, and a
  // negative index.
  for (const auto& c : std::vector<Case>{{{0, 1}}, {{0, 1, 3}}, {{0, -1, 2}}}) {
    EXPECT_FALSE(m.SetTriangles(c.tris));
    EXPECT_EQ(m.triangles(), (std::vector<int32_t>{0, 1, 2}));
  }
  // Counted before the shrink below, which logs a triangle error of its own.
  EXPECT_EQ(log().Count(LogLevel::Error, "triangle"), 3u);
  // Shrinking the vertices drops triangles that no longer fit.
  m.SetVertices({{0, 0, 0}});
  EXPECT_TRUE(m.triangles().empty());
}

TEST_F(MeshTest, PerVertexArraysMustMatchTheCount) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_FALSE(m.SetUVs({{0, 0}}));
  EXPECT_TRUE(m.SetUVs({{0, 0}, {1, 0}}));
  EXPECT_TRUE(m.SetColors({Color::red(), Color::blue()}));
  EXPECT_FALSE(m.SetColors({Color::red(), Color::blue(), Color::green()}));
  EXPECT_EQ(m.colors().size(), 2u);
  // Two UVs no longer match three vertices, so they are dropped without a failed call.
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  EXPECT_TRUE(m.uv().empty());
  m.MarkDynamic();
  EXPECT_TRUE(m.isDynamic());
}

TEST_F(MeshTest, NormalsFaceTheClockwiseSide) {
  // Clockwise as seen from -z: the front faces a camera looking along +z.
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
  // For the first triangle the edges (0,1,0) and (1,0,0) cross to (0,0,-1). Vertices 1 and 2
  // belong to both triangles and sum to (0,0,-2) before normalizing.
  m.SetTriangles({0, 1, 2, 2, 1, 3});
  m.RecalculateNormals();
  ASSERT_EQ(m.normals().size(), 4u);
  for (const auto& n : m.normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
}

}  // namespace
