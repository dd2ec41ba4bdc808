#include "downloads/RYAssetBundles/RYAssetBundlesCaching.h"

#include <filesystem>
#include <system_error>

#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"
#include "engine/Application.h"
#include "engine/Debug.h"

namespace Quillon::RYAssetBundles::Internal {

bool RYAssetBundlesCaching::ClearCache() {
  if (IsInUse()) return false;
  const std::string& persistent = engine::Application::persistentDataPath();
  if (persistent.empty()) return false;
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::path(persistent) / RYAssetBundlesConfigurationData::RootFolderName(), error);
  if (error) {
    engine::Debug::LogError("RYAssetBundle: cannot clear the cache: " + error.message());
    return false;
  }
  return true;
}

}  // namespace Quillon::RYAssetBundles::Internal
