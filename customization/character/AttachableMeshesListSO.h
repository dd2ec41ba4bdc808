#pragma once
// Meshes a character handler attaches to bones, delivered in bundles by name.
// Least form: the names; the attachment itself comes with the character handler.

#include <memory>
#include <string>
#include <vector>

#include "engine/FieldVisitor.h"

namespace engine {
class BundleAsset;
}

class AttachableMesh {
 public:
  std::string meshName;
  void Fields(engine::FieldVisitor& visitor) { visitor.Field("meshName", meshName); }
};

class AttachableMeshesListSO {
 public:
  static constexpr const char* kTypeName = "AttachableMeshesListSO";

  struct Entry {
    std::string name;
    AttachableMesh mesh;
    void Fields(engine::FieldVisitor& visitor) {
      visitor.Field("name", name);
      visitor.Field("mesh", mesh);
    }
  };

  std::string name;
  std::vector<Entry> meshes;

  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("name", name);
    visitor.Field("meshes", meshes);
  }
  static std::shared_ptr<AttachableMeshesListSO> FromBundleAsset(const engine::BundleAsset& asset);
};
