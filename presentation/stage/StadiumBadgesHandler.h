#pragma once
// A stadium's interface art, shipped in its UI bundle: badge sprites by use.
//   {"type": "StadiumBadgesHandler",
//    "fields": {"allSpritesToUsage": [{"badgeSprite": "badges/halloween", "usageName": "matchmaking"}]}}

#include <memory>
#include <string>
#include <vector>

namespace engine {
class BundleAsset;
class FieldVisitor;
class Sprite;
}  // namespace engine

struct StadiumBadgesHandler {
  static constexpr const char* kTypeName = "StadiumBadgesHandler";

  struct SpriteToName {
    std::shared_ptr<engine::Sprite> badgeSprite;
    std::string usageName;
    void Fields(engine::FieldVisitor& visitor);
  };

  std::vector<SpriteToName> allSpritesToUsage;

  // First entry of exactly that use; null when none.
  std::shared_ptr<engine::Sprite> GetSpriteForUsage(const std::string& usage) const;

  void Fields(engine::FieldVisitor& visitor);
  // Null for an asset of another kind; a malformed one is logged.
  static std::shared_ptr<StadiumBadgesHandler> FromAsset(const engine::BundleAsset& asset);
};
