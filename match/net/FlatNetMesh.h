#pragma once
// A flat net behind the goal line for the net's tests and benchmarks:
// columns × rows quads from x -3.66..3.66, y 0..2.44 at z = -1.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace match_test {

inline std::shared_ptr<engine::Mesh> FlatNet(int columns, int rows) {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uv;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      vertices.push_back({-3.66f + 7.32f * static_cast<float>(c) / static_cast<float>(columns),
                          2.44f * static_cast<float>(r) / static_cast<float>(rows), -1.0f});
      uv.push_back({0, 0});
    }
  std::vector<int32_t> tris;
  auto at = [columns](int c, int r) { return r * (columns + 1) + c; };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      tris.insert(tris.end(), {at(c, r), at(c, r + 1), at(c + 1, r + 1)});
      tris.insert(tris.end(), {at(c, r), at(c + 1, r + 1), at(c + 1, r)});
    }
  auto mesh = engine::Mesh::Create();
  mesh->SetVertices(vertices);
  mesh->SetUVs(uv);
  mesh->SetTriangles(tris);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace match_test
