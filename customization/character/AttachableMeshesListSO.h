#pragma once
// The meshes a bundle describes by name (the catalogue keeps these records).

#include <memory>
#include <string>
#include <vector>

#include "core/scene/AttachableMesh.h"
#include "engine/FieldVisitor.h"

namespace engine {
class BundleAsset;
}

class AttachableMeshesListSO {
 public:
  static constexpr const char* kTypeName = "AttachableMeshesListSO";

  struct Entry {
    // The key under which the catalogue keeps the template.
    std::string gameObjectName;
    AttachableMesh::Data mesh;
    void Fields(engine::FieldVisitor& visitor) {
      visitor.Field("gameObjectName", gameObjectName);
      visitor.Field("mesh", mesh);
    }
  };

  std::string name;
  std::vector<Entry> AttachableMeshesList;

  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("name", name);
    visitor.Field("AttachableMeshesList", AttachableMeshesList);
  }
  static std::shared_ptr<AttachableMeshesListSO> FromBundleAsset(const engine::BundleAsset& asset);
};
