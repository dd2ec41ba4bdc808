#pragma once
// Mesh: geometry kept in memory. Bounds follow the vertices when they are
// set; normals only when asked (RecalculateNormals), as engines do.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh : public Object {
 public:
  Mesh();
  static std::shared_ptr<Mesh> Create();

  const std::vector<Vector3>& vertices() const { return vertices_; }
  // Also recalculates the bounds. Per-vertex arrays of another length are
  // dropped, and triangles that no longer fit are cleared (with an error).
  void SetVertices(std::vector<Vector3> vertices);
  // The same, handing the old vertices back in `vertices`: a cloth that moves its
  // vertices every step refills the same buffers.
  void SwapVertices(std::vector<Vector3>& vertices);
  int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }

  const std::vector<int32_t>& triangles() const { return triangles_; }
  // Three indices per triangle, each below vertexCount; otherwise logs an
  // error, keeps the old triangles and returns false.
  bool SetTriangles(std::vector<int32_t> triangles);

  // Per-vertex arrays: empty, or one entry per vertex; otherwise an error and
  // no change (returns false).
  const std::vector<Vector2>& uv() const { return uv_; }
  bool SetUVs(std::vector<Vector2> uv);
  const std::vector<Color>& colors() const { return colors_; }
  bool SetColors(std::vector<Color> colors);
  const std::vector<Vector3>& normals() const { return normals_; }
  bool SetNormals(std::vector<Vector3> normals);

  // Area-weighted vertex normals from the triangles.
  void RecalculateNormals();
  void RecalculateBounds();
  Bounds bounds() const { return bounds_; }
  void SetBounds(Bounds bounds) { bounds_ = bounds; }

  // Frequently rewritten meshes; a hint only.
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }

  // Removes all geometry (the dynamic flag stays).
  void Clear();

 private:
  std::vector<Vector3> vertices_;
  std::vector<int32_t> triangles_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<Vector3> normals_;
  Bounds bounds_;
  bool dynamic_ = false;
};

}  // namespace engine
