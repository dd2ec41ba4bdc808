#include "downloads/RYAssetBundles/RYAssetBundlesDiskUtils.h"

#include <filesystem>

#include "engine/Application.h"

namespace Quillon::RYAssetBundles::Internal {

uint64_t RYAssetBundlesDiskUtils::GetAvailableBytes() {
  std::filesystem::path folder = engine::Application::persistentDataPath();
  if (folder.empty()) folder = std::filesystem::current_path();
  return static_cast<uint64_t>(std::filesystem::space(folder).available);
}

}  // namespace Quillon::RYAssetBundles::Internal
