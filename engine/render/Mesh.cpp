#include "engine/render/Mesh.h"

#include <cstring>
#include <string>

#include "engine/Debug.h"

namespace engine {

namespace {

template <class T>
bool FitsVertices(const std::vector<T>& values, size_t count, const char* what) {
  if (values.empty() || values.size() == count) return true;
  Debug::LogError(std::string("Mesh: ") + what + " has " + std::to_string(values.size()) + " entries for " +
                  std::to_string(count) + " vertices");
  return false;
}

bool ValidTriangles(const std::vector<int32_t>& triangles, size_t vertexCount) {
  if (triangles.size() % 3 != 0) return false;
  for (int32_t i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertexCount) return false;
  return true;
}

}  // namespace

Mesh::Mesh() : Object("Mesh") {}

std::shared_ptr<Mesh> Mesh::Create() { return std::make_shared<Mesh>(); }

void Mesh::SetVertices(std::vector<Vector3> vertices) { SwapVertices(vertices); }

void Mesh::SwapVertices(std::vector<Vector3>& vertices) {
  const size_t before = vertices_.size();
  vertices_.swap(vertices);
  const size_t n = vertices_.size();
  if (!uv_.empty() && uv_.size() != n) uv_.clear();
  if (!colors_.empty() && colors_.size() != n) colors_.clear();
  if (!normals_.empty() && normals_.size() != n) normals_.clear();
  // The triangles were checked against the old count: only fewer vertices can
  // leave one pointing past the end (a cloth moves its vertices every step, at
  // the same count).
  if (n < before && !ValidTriangles(triangles_, n)) {
    Debug::LogError("Mesh '" + name() + "': triangles refer to missing vertices; cleared");
    triangles_.clear();
  }
  RecalculateBounds();
}

bool Mesh::SetTriangles(std::vector<int32_t> triangles) {
  if (!ValidTriangles(triangles, vertices_.size())) {
    Debug::LogError("Mesh '" + name() + "': triangle list must hold index triples below the vertex count (" +
                    std::to_string(vertices_.size()) + ")");
    return false;
  }
  triangles_ = std::move(triangles);
  return true;
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
  if (!FitsVertices(uv, vertices_.size(), "uv")) return false;
  uv_ = std::move(uv);
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (!FitsVertices(colors, vertices_.size(), "colors")) return false;
  colors_ = std::move(colors);
  return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!FitsVertices(normals, vertices_.size(), "normals")) return false;
  normals_ = std::move(normals);
  return true;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const auto a = static_cast<size_t>(triangles_[t]);
    const auto b = static_cast<size_t>(triangles_[t + 1]);
    const auto c = static_cast<size_t>(triangles_[t + 2]);
    // Clockwise winding faces the viewer in a left-handed system, so a x b
    // of the edges points out of the front face.
    const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sums[a] += n;
    sums[b] += n;
    sums[c] += n;
  }
  for (auto& n : sums) n = n.normalized();
  normals_ = std::move(sums);
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Four floats a load: a vertex and the next one's x, which no lane result
  // keeps; each lane picks as Mathf::Min and Max do, in the same order. The
  // last vertex goes alone, so no load passes the end.
  using Lanes = float __attribute__((vector_size(16)));
  static_assert(sizeof(Vector3) == 3 * sizeof(float));
  const size_t n = vertices_.size();
  Vector3 mn = vertices_.front();
  Vector3 mx = vertices_.front();
  if (n > 2) {
    Lanes lo, hi;
    std::memcpy(&lo, static_cast<const void*>(vertices_.data()), sizeof lo);
    hi = lo;
    for (size_t i = 1; i + 1 < n; ++i) {
      Lanes v;
      std::memcpy(&v, static_cast<const void*>(vertices_.data() + i), sizeof v);
      lo = lo < v ? lo : v;
      hi = hi > v ? hi : v;
    }
    std::memcpy(static_cast<void*>(&mn), &lo, sizeof(Vector3));
    std::memcpy(static_cast<void*>(&mx), &hi, sizeof(Vector3));
  }
  mn = Vector3::Min(mn, vertices_.back());
  mx = Vector3::Max(mx, vertices_.back());
  bounds_.SetMinMax(mn, mx);
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  uv_.clear();
  colors_.clear();
  normals_.clear();
  bounds_ = Bounds();
}

}  // namespace engine
