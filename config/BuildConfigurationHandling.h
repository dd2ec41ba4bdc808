#pragma once
// The build-configuration items of the game (game server, configuration host,
// asset-bundle host and suffix, version file, build tags, services) and the
// kind of build that picks their values.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/BuildConfigurationData.h"

class BuildConfigurationHandling {
 public:
  // Secure base address of the content host serving the configuration and the
  // asset bundles. A setting: tests and local set-ups point it elsewhere
  // before SetupConfigs.
  static constexpr const char* kDefaultContentHost = "https://cdn.freekick.invalid";
  static inline std::string contentHostBaseAddress = kDefaultContentHost;
  // Whether this is a development build; this client never is.
  static inline bool isDevelopmentBuild = false;

  static inline BuildConfigurationPredefinedSet thisPlatformPredefinedSet = BuildConfigurationPredefinedSet::LIVE;
  // Empty until SetupConfigs; ServerData stays empty without a server list.
  static inline std::optional<BuildConfigurationData> ServerData;
  static inline std::optional<BuildConfigurationData> ConfigurationData;
  static inline std::optional<BuildConfigurationData> AssetBundlePathData;
  static inline std::optional<BuildConfigurationData> AssetBundlePostfixData;
  static inline std::optional<BuildConfigurationData> LatestFileNameData;
  static inline std::optional<BuildConfigurationData> BTLData;
  static inline std::optional<BuildConfigurationData> BTTypeData;
  static inline std::optional<BuildConfigurationData> TimestampData;
  static inline std::optional<BuildConfigurationData> ServicesData;

  // Called by the game-server connection once it has its server list (the
  // server of each category at the category's position).
  static void SetupConfigs(const std::vector<::ServerData>& serverList);
  // Builds the items if nobody has yet (no server list then).
  static void EnsureSetup();
  static void RestorePredefinedDataSet(BuildConfigurationPredefinedSet set);
  static void SaveAllPrefs();
  // The current values, empty text before setup.
  static std::string ConfigurationBaseAddress();
  static std::string LatestFileName();
  // The asset-bundle base path and postfix, setting the items up first if nobody has.
  static std::pair<std::string, std::string> AssetBundleAddress();

  static void Reset();
};
