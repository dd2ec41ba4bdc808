#pragma once
// Season badges' art by badge id, as their bundles arrive through the season
// download manager. The least the season pass needs: a badge's data by id.

#include <map>
#include <memory>
#include <string>

namespace engine {
class FieldVisitor;
class Sprite;
}  // namespace engine

class BadgeBundleData {
 public:
  static constexpr const char* kTypeName = "BadgeBundleData";
  std::string Id;
  std::shared_ptr<engine::Sprite> sprite;
  void Fields(engine::FieldVisitor& visitor);
};

class BadgesManager {
 public:
  // The one manager; cleared with the engine.
  static BadgesManager& Instance();

  void OnBadgeLoaded(const std::string& package, std::shared_ptr<BadgeBundleData> bundleData);
  // The loaded data of a badge, or null.
  std::shared_ptr<BadgeBundleData> GetBadgeBundleData(const std::string& badgeId) const;

 private:
  std::map<std::string, std::shared_ptr<BadgeBundleData>> byId_;
};
