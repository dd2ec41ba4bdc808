#pragma once
// The missions' icons as they come in their bundles: a data asset
// {"type": "MissionsBundle", "fields": {"missions": [{"Id": ..., "sprite": ...}]}}.

#include <memory>
#include <string>
#include <vector>

#include "engine/FieldVisitor.h"

namespace engine {
class BundleAsset;
class Sprite;
}  // namespace engine

// One icon: `Id` is what a mission row's "iconId" names.
struct MissionBundleData {
  std::string Id;
  std::shared_ptr<engine::Sprite> sprite;
  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("Id", Id);
    visitor.Field("sprite", sprite);
  }
};

class MissionsBundle {
 public:
  static constexpr const char* kTypeName = "MissionsBundle";
  std::vector<MissionBundleData> missions;
  void Fields(engine::FieldVisitor& visitor) { visitor.Field("missions", missions); }
  // Null for an asset of another type; a malformed one is logged.
  static std::shared_ptr<MissionsBundle> FromBundleAsset(const engine::BundleAsset& asset);
};
