#include "downloads/RYAssetBundles/RYAssetBundlesFileBrowser.h"

#include "engine/Debug.h"
#include "engine/SystemInfo.h"

namespace Quillon::RYAssetBundles::Internal {

bool RYAssetBundlesFileBrowser::IsInWinOS() {
  return engine::SystemInfo::operatingSystem().find("Windows") != std::string::npos;
}

bool RYAssetBundlesFileBrowser::IsInMacOS() {
  return engine::SystemInfo::operatingSystem().find("Mac OS") != std::string::npos;
}

void RYAssetBundlesFileBrowser::Open(const std::string& path) {
  // The client never runs on Windows or macOS; starting another program is left out.
  engine::Debug::LogWarning("Cannot open '" + path + "' path.");
}

}  // namespace Quillon::RYAssetBundles::Internal
