#pragma once

#include <cstdint>
#include <functional>

namespace Quillon::RYAssetBundles::Internal {

// Free space and install location of the device's storage. On the desktop the file system of
// the persistent data folder answers, unless a source is set (tests describe a full disk so).
class RYAssetBundlesDiskUtils {
 public:
  static constexpr const char* activity = "com.quillon.diskutils.DiskUtils";

  // Throws std::filesystem::filesystem_error when the file system cannot tell.
  static int64_t GetAvailableBytes();
  static bool IsInstalledOnExternalStorage() { return false; }
  // Empty: the file system again. Engine teardown clears it.
  static void SetAvailableBytesSource(std::function<int64_t()> source);
};

}  // namespace Quillon::RYAssetBundles::Internal
