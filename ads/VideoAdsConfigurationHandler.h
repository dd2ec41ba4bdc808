#pragma once
// Turns the downloaded configuration into what the ad center needs: the
// advert time-outs and preload settings of the general section, and one
// ad-center configuration per environment and operating system from the
// placement, advert and provider sheets.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/adcenter/AdCenterConfiguration.h"
#include "config/ConfigurationArchive.h"

class ConfigurationManager;

class VideoAdsConfigurationHandler {
 public:
  static constexpr float DEFAULT_REWARD_TIMEOUT_SECONDS = 20.0f;
  static constexpr float DEFAULT_LOADING_TIMEOUT_SECONDS = 5.0f;
  static constexpr float DEFAULT_REWARDED_VIDEO_DISMISS_MAX_DELAY_SECONDS = 0.6f;
  static constexpr int32_t DEFAULT_LOADING_MAXIUM_RETRIES = 0;

  // Empties the configurations, then reads the general values and the sheets.
  void OnConfigDataParsed(const ConfigurationManager& configuration);

  float RewardTimeoutSeconds = DEFAULT_REWARD_TIMEOUT_SECONDS;
  float RewardedVideosDismissMaxDelaySeconds = DEFAULT_REWARDED_VIDEO_DISMISS_MAX_DELAY_SECONDS;
  float LoadingTimeoutSeconds = DEFAULT_LOADING_TIMEOUT_SECONDS;
  bool AggressivePreload = false;
  int32_t LoadingMaximumRetries = DEFAULT_LOADING_MAXIUM_RETRIES;
  std::vector<Adcenter::AdCenterConfiguration> Configurations;
  // The rows behind the placement definitions, in sheet order, for their A/B units.
  struct AbTestedPlacement {
    std::string id;
    ConfigRow row;
  };
  std::vector<AbTestedPlacement> abtestedPlacements;

  // Each listed definition takes the unit of the player's A/B group ("unitIdAbTest"
  // when the row names one, else "unitId"); one without a group value keeps its unit.
  void UpdateAbTestedUnits(const ConfigurationManager& configuration);

  static Adcenter::EnvironmentType ParseEnvironment(const std::string& text);
  static Adcenter::OSType ParseOs(const std::string& text);
  static Adcenter::ProviderType ParseProviderType(const std::string& text);
  static Adcenter::PlacementType ParsePlacementType(const std::string& text);

 private:
  void ParseGeneralConfigurations(const ConfigurationManager& configuration);
  void ParseAdCenterConfigurations(const ConfigurationManager& configuration);
  std::vector<Adcenter::PlacementConfig> ParsePlacementConfigs(const ConfigurationManager& configuration,
                                                               int32_t versionId);
  Adcenter::AdCenterConfiguration& GetOrCreateConfiguration(Adcenter::EnvironmentType environment, Adcenter::OSType os);
  static void AddAdToConfig(Adcenter::AdCenterConfiguration& target, Adcenter::AdConfig advert);
  static void AddPlacementsToConfig(Adcenter::AdCenterConfiguration& target, const std::vector<std::string>& ids,
                                    const std::vector<Adcenter::PlacementConfig>& definitions);
};
