#pragma once

#include <cstdint>

namespace Quillon::RYAssetBundles::Internal {

// Free space and install location of the device's storage. On the desktop the file system of
// the persistent data folder answers.
class RYAssetBundlesDiskUtils {
 public:
  static constexpr const char* activity = "com.quillon.diskutils.DiskUtils";

  // Throws std::filesystem::filesystem_error when the file system cannot tell.
  static uint64_t GetAvailableBytes();
  static bool IsInstalledOnExternalStorage() { return false; }
};

}  // namespace Quillon::RYAssetBundles::Internal
