#pragma once

#include <string>

namespace Quillon::RYAssetBundles::Internal {

// A desktop aid that would show a folder in the system's file browser; only Windows and macOS
// have one it knows, elsewhere it logs a warning.
class RYAssetBundlesFileBrowser {
 public:
  static bool IsInWinOS();
  static bool IsInMacOS();
  static void Open(const std::string& path);
};

}  // namespace Quillon::RYAssetBundles::Internal
