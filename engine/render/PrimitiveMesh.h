#pragma once
// Primitive shapes built in code, and meshes put together from them in data.
// Sizes follow the usual engine primitives: a unit cube, a sphere of
// diameter 1, a cylinder and a capsule of diameter 1 and height 2 along y, a
// 10 x 10 plane on xz facing up and a unit quad on xy; all centred.
//
// A mesh in data (a "mesh" field, or a "meshes/<name>.json" resource named by
// it) is {"parts": [part, ...]}; each part is {"primitive": "Cube", and
// optionally "position", "euler", "scale", "color" [r, g, b, a]}. The part's
// colour goes to its vertices.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>


namespace engine {

class Mesh;
struct AssetKind;

// Loads a Mesh (a resource path, or the parts inline).
extern const AssetKind kMeshAsset;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class PrimitiveMesh {
 public:
  static std::optional<PrimitiveType> TypeNamed(std::string_view name);
  // The shared geometry of a primitive (one per type, built once).
  static std::shared_ptr<Mesh> Of(PrimitiveType type);
  // A capsule of `radius` whose ends are `height` apart, along y.
  static std::shared_ptr<Mesh> Capsule(float radius, float height);
  // A mesh from the parts' description above; null with `error` set when it is malformed.
  static std::shared_ptr<Mesh> FromParts(const nlohmann::json& description, std::string& error);
};

}  // namespace engine
