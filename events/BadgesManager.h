#pragma once
// Season badges: their descriptions from the configuration and their art,
// which lives in the season bundles and stays in memory only while some
// listener holds it. The last listener to let go of a badge lets its bundle go.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/math/Color.h"
#include "events/cups/Cup3D.h"
#include "platform/DateTime.h"

namespace engine {
class FieldVisitor;
class Sprite;
class Texture;
}  // namespace engine

class BadgeBundleData {
 public:
  static constexpr const char* kTypeName = "BadgeBundleData";
  int32_t Id = 0;
  std::shared_ptr<engine::Sprite> sprite;
  std::shared_ptr<engine::Texture> normals;
  std::vector<Cup3D::ExternalCupEffects> presentationParticleEffects;
  void Fields(engine::FieldVisitor& visitor);
};

class BadgesManager : public Manager<BadgesManager> {
 public:
  static constexpr const char* SHEET_CONFIGURATION = "seasonsPassBadges";

  struct SeasonBadgeDescription {
    int32_t id = 0;
    std::string package, titleId, subtitleId, cupTypeName;
    int32_t minLevel = 5;
    engine::Color color{1, 1, 1, 1};
    platform::DateTime referenceDate = platform::DateTime::MaxValue();
  };

  class IBadgeBundleListener {
   public:
    virtual ~IBadgeBundleListener() = default;
    virtual void OnBadgeLoaded(std::shared_ptr<BadgeBundleData> bundleData) = 0;
  };

  void Start() override;
  void OnDestroy() override;

  void ParseConfigurationData();
  void DeclareBundle();
  // From the season bundle manager, for every badge of a bundle now in memory.
  void OnBadgeLoaded(const std::string& package, std::shared_ptr<BadgeBundleData> bundleData);

  const SeasonBadgeDescription* GetBadgeDescription(int32_t badgeId) const;
  std::vector<SeasonBadgeDescription> GetAllBadgeDescriptions() const;
  // The loaded data or null. A listener (unless only looking) holds the badge
  // until it frees it; data not loaded yet is asked for and told later.
  std::shared_ptr<BadgeBundleData> GetBadgeBundleData(int32_t badgeId, IBadgeBundleListener* listener,
                                                      bool onlyIfAlreadyDownloaded);
  void FreeBadgeSprite(int32_t badgeId, const IBadgeBundleListener* listener);

  // Who holds a badge (tests and the log read it).
  size_t ListenerCount(int32_t badgeId) const;

 private:
  void LoadByDefault(int32_t badgeId, bool load);

  std::map<int32_t, SeasonBadgeDescription> allSeasonBadges;
  std::map<int32_t, std::shared_ptr<BadgeBundleData>> bundlesData;
  std::optional<std::map<int32_t, std::vector<IBadgeBundleListener*>>> allSpriteListeners;
  bool subscribed_ = false;
};
