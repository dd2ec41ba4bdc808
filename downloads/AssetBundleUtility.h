#pragma once
// Platform folder names of the asset-bundle server and the address suffix of a feature's
// download manager.

#include <optional>
#include <string>

#include "engine/Application.h"

class AssetBundleUtility {
 public:
  static constexpr const char* AssetBundlesOutputPath = "AssetBundles";

  // The server's folder for bundles built for that platform; none for a platform without
  // bundles of its own. The desktop client uses bundles built for "Linux".
  static std::optional<std::string> GetPlatformForAssetBundles(engine::RuntimePlatform platform);
  // The folder of the running platform (empty when it has none).
  static std::string GetPlatformName();
  // "<platform>_<identifier>", the last piece of a feature manager's category address.
  static std::string GetBundleManagerSuffix(const std::string& identifier);
};
