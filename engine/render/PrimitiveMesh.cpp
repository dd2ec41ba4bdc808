/*
 * Builds the primitive meshes in code and assembles larger meshes from them as described in JSON.
 * The shape functions fill a Builder, whose Build turns the arrays into a Mesh; PrimitiveMesh::Of
 * keeps one finished mesh per type. For a description, FromParts has ReadPart check each part and
 * append its transformed primitive to a Parts, then sets everything on one mesh. LoadMeshAsset
 * sits on top, taking either such a description directly or the name of a resource that holds one,
 * and caching only the named ones.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/FieldVisitor.h"
#include "engine/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

using nlohmann::json;

struct Builder {
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;

  // Returns the new vertex's index, which the shapes use to join triangles.
  int32_t Add(Vector3 v) {
    vertices.push_back(v);
    return static_cast<int32_t>(vertices.size()) - 1;
  }
  void Tri(int32_t a, int32_t b, int32_t c) { triangles.insert(triangles.end(), {a, b, c}); }
  // Takes the corners in order around the edge, clockwise as seen from the front, and splits them
  // along the a-c diagonal.
  void Quad(int32_t a, int32_t b, int32_t c, int32_t d) {
    Tri(a, b, c);
    Tri(c, d, a);
  }
  std::shared_ptr<Mesh> Build(const char* name) {
    auto mesh = Mesh::Create();
    mesh->SetName(name);
    // Vertices must be set before triangles, which are checked against them. Both arrays are moved
    // out, so a Builder serves for one mesh.
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
  }
};

constexpr int kSegments = 16;  // around
constexpr int kRings = 8;      // pole to pole

// Rings of `kSegments` vertices at the given heights and radii, joined side by side.
std::shared_ptr<Mesh> Lathe(const std::vector<std::pair<float, float>>& rings, bool capped, const char* name) {
  Builder b;
  for (const auto& [y, r] : rings) {
    for (int s = 0; s < kSegments; ++s) {
      const float a = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
      b.Add({r * std::cos(a), y, r * std::sin(a)});
    }
  }
  // Each ring is joined to the next one in the list. The rings must be listed from bottom to top:
  // with that order the side quads face outward, and a descending list would turn them inward.
  for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
    const int32_t base = static_cast<int32_t>(ring) * kSegments;
    for (int s = 0; s < kSegments; ++s) {
      // Segment 15 joins back to vertex 0 of the same ring, so there is no doubled seam and
      // normals stay smooth all the way round.
      const int32_t n = (s + 1) % kSegments;
      b.Quad(base + s, base + kSegments + s, base + kSegments + n, base + n);
    }
  }
  if (capped) {
    const int32_t last = static_cast<int32_t>(rings.size() - 1) * kSegments;
    const int32_t bottom = b.Add({0, rings.front().first, 0});
    const int32_t top = b.Add({0, rings.back().first, 0});
    for (int s = 0; s < kSegments; ++s) {
      const int32_t n = (s + 1) % kSegments;
      b.Tri(bottom, n, s);
      b.Tri(top, last + s, last + n);
    }
  }
  return b.Build(name);
}

// Half-sphere rings from the equator to a pole at `sign`, centred at `y`.
void Cap(std::vector<std::pair<float, float>>& rings, float y, float radius, float sign) {
  // Starts at 1 because the equator ring is left to the caller. With kRings at 8 this adds four
  // rings, at 22.5, 45, 67.5 and 90 degrees.
  for (int i = 1; i <= kRings / 2; ++i) {
    const float a = 0.5f * Mathf::PI * static_cast<float>(i) / (kRings / 2);
    // The cosine of a rounded quarter turn is not exactly zero, so the pole's radius is set
    // outright. Its 16 vertices then coincide, and the zero-area triangles there add nothing to
    // the normals.
    const float r = i == kRings / 2 ? 0.0f : radius * std::cos(a);
    rings.emplace_back(y + sign * radius * std::sin(a), r);
  }
}

std::shared_ptr<Mesh> BuildSphere() {
  std::vector<std::pair<float, float>> rings;
  std::vector<std::pair<float, float>> south;
  Cap(south, 0.0f, 0.5f, -1.0f);
  // Cap runs from the equator to the pole, so the southern half is reversed to make the rings
  // climb. With the equator that gives 4 + 1 + 4 = 9 rings.
  rings.assign(south.rbegin(), south.rend());
  rings.emplace_back(0.0f, 0.5f);
  Cap(rings, 0.0f, 0.5f, 1.0f);
  return Lathe(rings, false, "Sphere");
}

std::shared_ptr<Mesh> BuildCube() {
  Builder b;
  // Each face its own four corners, so each stays flat.
  const std::array<Vector3, 6> normals{Vector3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3 n : normals) {
    // The helper axis must not be parallel to the normal, or the cross product below would be
    // zero; the top and bottom faces therefore use x. Since v is n x u, u x v gives n again, and
    // the corners in order face outward.
    const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 v = Vector3::Cross(n, u);
    const Vector3 c = n * 0.5f;
    const int32_t i = b.Add(c - u * 0.5f - v * 0.5f);
    b.Add(c + u * 0.5f - v * 0.5f);
    b.Add(c + u * 0.5f + v * 0.5f);
    b.Add(c - u * 0.5f + v * 0.5f);
    b.Quad(i, i + 1, i + 2, i + 3);
  }
  return b.Build("Cube");
}

std::shared_ptr<Mesh> BuildFlat(float half, bool plane) {
  Builder b;
  constexpr int kCells = 10;
  for (int j = 0; j <= kCells; ++j) {
    for (int i = 0; i <= kCells; ++i) {
      const float x = -half + 2.0f * half * static_cast<float>(i) / kCells;
      const float y = -half + 2.0f * half * static_cast<float>(j) / kCells;
      b.Add(plane ? Vector3{x, 0, y} : Vector3{x, y, 0});
    }
  }
  for (int j = 0; j < kCells; ++j) {
    for (int i = 0; i < kCells; ++i) {
      const int32_t a = j * (kCells + 1) + i;
      // Rows hold 11 vertices for 10 cells, so the cell at j = 1, i = 2 uses 13, 24, 25 and 14.
      // This winding faces +y for the plane and -z for the quad.
      b.Quad(a, a + kCells + 1, a + kCells + 2, a + 1);
    }
  }
  return b.Build(plane ? "Plane" : "Quad");
}

std::shared_ptr<Mesh> Build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return BuildSphere();
    case PrimitiveType::Capsule:
      return PrimitiveMesh::Capsule(0.5f, 2.0f);
    case PrimitiveType::Cylinder:
      return Lathe({{-1.0f, 0.5f}, {1.0f, 0.5f}}, true, "Cylinder");
    case PrimitiveType::Cube:
      return BuildCube();
    case PrimitiveType::Plane:
      return BuildFlat(5.0f, true);
    case PrimitiveType::Quad:
      return BuildFlat(0.5f, false);
  }
  return nullptr;
}

// Accepts only an array of exactly `count` finite numbers. It writes through `out` in sequence, so
// the caller must pass the first of that many adjacent floats. A failure may leave earlier entries
// written; ReadPart then drops the whole part.
bool ReadFloats(const json& j, float* out, size_t count) {
  if (!j.is_array() || j.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Vertices, colours and triangles gathered from the parts, set on the mesh once.
struct Parts {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<int32_t> triangles;

  void Add(const Mesh& part, const Matrix4x4& toMesh, Color color) {
    // Taken before this part's vertices are appended, to shift its indices past those already
    // there. After one cube of 24 vertices, the next part's index 0 becomes 24.
    const auto base = static_cast<int32_t>(vertices.size());
    for (const Vector3& v : part.vertices()) {
      vertices.push_back(toMesh.MultiplyPoint3x4(v));
      colors.push_back(color);
    }
    for (int32_t i : part.triangles()) triangles.push_back(base + i);
  }
};

bool ReadPart(const json& part, Parts& into, std::string& error) {
  if (!part.is_object() || !part.contains("primitive") || !part["primitive"].is_string()) {
    error = "a part is an object naming its \"primitive\"";
    return false;
  }
  const auto type = PrimitiveMesh::TypeNamed(part["primitive"].get<std::string>());
  if (!type) {
    error = "unknown primitive '" + part["primitive"].get<std::string>() + "'";
    return false;
  }
  Vector3 position, euler, scale = Vector3::one();
  Color color = Color::white();
  for (const auto& [key, value] : part.items()) {
    bool ok = true;
    if (key == "position") ok = ReadFloats(value, &position.x, 3);
    else if (key == "euler") ok = ReadFloats(value, &euler.x, 3);
    else if (key == "scale") ok = ReadFloats(value, &scale.x, 3);
    else if (key == "color") ok = ReadFloats(value, &color.r, 4);
    else if (key != "primitive") {
      // An unknown member is an error, so a misspelled key is reported instead of being ignored.
      error = "unknown member '" + key + "'";
      return false;
    }
    if (!ok) {
      error = "bad \"" + key + "\" " + value.dump();
      return false;
    }
  }
  // Reached only when every member has been read, so a bad part adds nothing to `into`.
  into.Add(*PrimitiveMesh::Of(*type), Matrix4x4::TRS(position, Quaternion::Euler(euler), scale), color);
  return true;
}

std::shared_ptr<void> LoadMeshAsset(const json& value, std::string& error) {
  if (value.is_object()) return PrimitiveMesh::FromParts(value, error);
  if (!value.is_string()) {
    error = "a mesh is named by its resource path, or described by its parts";
    return nullptr;
  }
  const std::string name = value.get<std::string>();
  const std::string key = "mesh:" + name;
  // A named mesh is shared by all who load it by that name. Failed loads are not kept and are read
  // again on the next request.
  if (auto cached = Resources::FindAsset(key)) return cached;
  std::string where;
  auto text = Resources::ReadResource(WithDefaultExtension(name, ".json"), error, &where);
  if (!text) return nullptr;
  // With exceptions turned off, malformed text parses to a discarded value. That is not an object,
  // so FromParts rejects it with its usual error.
  auto mesh = PrimitiveMesh::FromParts(json::parse(*text, nullptr, false), error);
  if (!mesh) {
    error = where + ": " + error;
    return nullptr;
  }
  mesh->SetName(name);
  Resources::KeepAsset(key, mesh, name);
  return mesh;
}

}  // namespace

const AssetKind kMeshAsset{"mesh", &LoadMeshAsset};

std::optional<PrimitiveType> PrimitiveMesh::TypeNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 6> kNames{{
      {"Sphere", PrimitiveType::Sphere},
      {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder},
      {"Cube", PrimitiveType::Cube},
      {"Plane", PrimitiveType::Plane},
      {"Quad", PrimitiveType::Quad},
  }};
  // The match is exact, including case: "cube" finds nothing.
  for (const auto& [n, type] : kNames) {
    if (n == name) return type;
  }
  return std::nullopt;
}

std::shared_ptr<Mesh> PrimitiveMesh::Of(PrimitiveType type) {
  // Built on first use and then handed to each caller as the same object, so changing a returned
  // mesh changes it for the others and for parts assembled later.
  static std::array<std::shared_ptr<Mesh>, 6> built;
  auto& mesh = built[static_cast<size_t>(type)];
  if (!mesh) mesh = Build(type);
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height) {
  // Half the length of the straight section: radius 0.5 and height 2 give 0.5, with the poles at
  // -1 and 1. A height below the diameter gives 0, which leaves a sphere of the full radius,
  // taller than was asked.
  const float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<std::pair<float, float>> south;
  Cap(south, -half, radius, -1.0f);
  std::vector<std::pair<float, float>> rings(south.rbegin(), south.rend());
  rings.emplace_back(-half, radius);
  rings.emplace_back(half, radius);
  Cap(rings, half, radius, 1.0f);
  return Lathe(rings, false, "Capsule");
}

std::shared_ptr<Mesh> PrimitiveMesh::FromParts(const json& description, std::string& error) {
  // The size check refuses any member besides "parts". An empty array passes and yields a mesh
  // without geometry.
  if (!description.is_object() || !description.contains("parts") || !description["parts"].is_array() ||
      description.size() != 1) {
    error = "a mesh is {\"parts\": [...]}";
    return nullptr;
  }
  Parts parts;
  size_t index = 0;
  for (const json& part : description["parts"]) {
    if (!ReadPart(part, parts, error)) {
      error = "/parts/" + std::to_string(index) + ": " + error;
      return nullptr;
    }
    ++index;
  }
  auto mesh = Mesh::Create();
  // Vertices come first again, as colors and triangles are checked against their count.
  mesh->SetVertices(std::move(parts.vertices));
  mesh->SetColors(std::move(parts.colors));
  mesh->SetTriangles(std::move(parts.triangles));
  // Parts carry no normals over, so they are computed here from the triangles as already moved,
  // turned and scaled.
  mesh->RecalculateNormals();
  return mesh;
}


}  // namespace engine
