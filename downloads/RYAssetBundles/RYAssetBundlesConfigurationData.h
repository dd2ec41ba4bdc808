#pragma once

#include <cstdint>

namespace Quillon::RYAssetBundles {

// Package-wide settings. Engine teardown restores the defaults.
class RYAssetBundlesConfigurationData {
 public:
  static constexpr const char* ROOT_FOLDER_NAME = "AssetBundles";
  static constexpr const char* SYSTEM_PATH_PREFIX = "file://";

  static int32_t SimultaneousDownloads();
  static void SetSimultaneousDownloads(int32_t value);  // at least 1
  static float MaxSecondsWhileDownloadProgressIsZero();
  static void SetMaxSecondsWhileDownloadProgressIsZero(float value);
  static float MaxSecondsWhileDownloadProgressIsStopped();
  static void SetMaxSecondsWhileDownloadProgressIsStopped(float value);
  static float SizeRequestMaxSeconds();
  static void SetSizeRequestMaxSeconds(float value);
  static int32_t DownloadAttempts();
  static void SetDownloadAttempts(int32_t value);  // at least 1
  static float UnloadThreshold();
  static void SetUnloadThreshold(float value);  // 0 or less: unloads are not spaced
  // The largest bundle taken when its size was not asked first.
  static constexpr int64_t MaxBundleBytes = 256ll * 1024 * 1024;
  // A bundle's text manifest and the like are small.
  static constexpr uint64_t MaxTextManifestBytes = 64 * 1024;
  static bool OfflineModeIsEnabled();
  static void SetOfflineModeIsEnabled(bool value);
  static int32_t ThresholdToRequestSizeBeforeDownloadingBundle() { return 300000; }
  static const char* RootFolderName() { return ROOT_FOLDER_NAME; }
  static const char* SystemPathPrefix() { return SYSTEM_PATH_PREFIX; }
};

}  // namespace Quillon::RYAssetBundles
