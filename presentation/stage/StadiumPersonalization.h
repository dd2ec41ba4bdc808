#pragma once
// Numbered stadium dressings from the "stadiumConfig" sheet: flag, banner and
// pitch textures, the flares' colour, three-colour tints of masked textures
// and optional decoration, applied to every registered item and texture
// holder of the loaded stage.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hook.h"
#include "config/records/StadiumConfiguration.h"
#include "core/Manager.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class Texture;
}

class BlittableTexturesHolder;
class StadiumPersonalizationItem;

class StadiumPersonalization : public Manager<StadiumPersonalization> {
 public:
  enum class StadiumPersonalizationItemType : int32_t {
    Smoke = 0,
    SmallFlag = 1,
    BigFlag = 2,
    BackFlag = 3,
    Banner = 4,
    Field = 5,
    None = 6,
  };

  using TexturePtr = std::shared_ptr<engine::Texture>;

  using StadiumConfiguration = ::StadiumConfiguration;
  using ConfigurationPtr = std::shared_ptr<StadiumConfiguration>;

  // What the personalisation asks of the downloads area.
  struct Hooks {
    FK_HOOKS_OF("StadiumPersonalization::Hooks", Quillon::Core::Area::kCareer);
    // The image cacher's texture of that id: callback(found, texture), at once.
    FK_HOOK(loadTextureWithId, void(const std::string& id, const std::function<void(bool, const TexturePtr&)>& callback));
    // Declares managed bundles to the tiers-and-stadiums download manager.
    FK_HOOK(declareBundles, void(const std::vector<std::string>& bundleNames));
    // The "stadiumConfig" rows once the configuration has been parsed; none before.
    FK_HOOK(parseStadiumConfigs, std::optional<std::vector<ConfigurationPtr>>());
  };
  static Hooks& hooks();

  std::optional<std::vector<ConfigurationPtr>> allStadiumConfigurationsList;
  ConfigurationPtr thisConfiguratuion;
  std::vector<engine::Ref<BlittableTexturesHolder>> subscribedBlittableTextureHolders;
  std::vector<engine::Ref<StadiumPersonalizationItem>> subscribedStadiumPersonalizationItems;
  int32_t currentStadiumNumber = 0;
  int32_t loadTextureConfigurationCount = 0;
  int32_t loadTextureCount = -1;

  // A personalisation made after the configuration was parsed missed its
  // hand-off: it asks for the rows itself.
  void Start() override;
  void OnConfigDataParsed(std::optional<std::vector<ConfigurationPtr>> stadiumConfigurations);
  void LoadTextureData();
  void UpdateStadiumPerosnalization(int32_t stadiumnumber);
  ConfigurationPtr GetStadiumConfiguration(int32_t stadiumnumber) const;
  const std::optional<std::vector<ConfigurationPtr>>& GetAllStadiumConfigurations() const {
    return allStadiumConfigurationsList;
  }
  std::optional<std::vector<ConfigurationPtr>> GetAllAvailableStadiumConfigurations() const;
  ConfigurationPtr GetAnyConfiguration() const;
  int32_t GetConfigurationsNumber() const;

  void Subscribe(BlittableTexturesHolder* holder);
  void Unsubscribe(BlittableTexturesHolder* holder);
  void Subscribe(StadiumPersonalizationItem* item);
  void Unsubscribe(StadiumPersonalizationItem* item);
  static void ConfigureStadiumPersonalizationItem(StadiumPersonalizationItem& item,
                                                  const StadiumConfiguration& configuration,
                                                  bool useSharedMaterialWhenPossible);

 private:
  void RequestNextTexture();
  void OnTextureAnswer(bool found, const TexturePtr& texture);
  void Apply();
};
