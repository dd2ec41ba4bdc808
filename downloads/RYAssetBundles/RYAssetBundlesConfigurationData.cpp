/*
 * Holds the download, timeout, unload and offline settings in one shared value that static getters
 * and setters read and write directly. The first access creates it and hooks the engine reset,
 * which puts a fresh Settings in its place. A changed value is therefore seen by the next getter
 * call, with no notification to code that has already read the old one.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"

#include <algorithm>
#include <mutex>

#include "engine/Engine.h"

namespace Quillon::RYAssetBundles {

namespace {
// These initialisers are the sole source of the defaults, at first use and after a reset alike.
struct Settings {
  int32_t simultaneousDownloads = 5;
  float maxSecondsWhileProgressIsZero = 12.0f;
  float maxSecondsWhileProgressIsStopped = 7.0f;
  float sizeRequestMaxSeconds = 10.0f;
  int32_t downloadAttempts = 1;
  float unloadThreshold = 0.25f;
  bool offlineModeIsEnabled = true;
};
Settings& Values() {
  static Settings settings;
  static std::once_flag once;
  std::call_once(once, [] { engine::OnEngineReset([] { settings = Settings{}; }); });
  return settings;
}
}  // namespace

// Counts are held to 1 or more on reading as well as on writing, so a default edited to 0 would
// still be reported as 1.
int32_t RYAssetBundlesConfigurationData::SimultaneousDownloads() { return std::max(Values().simultaneousDownloads, 1); }
void RYAssetBundlesConfigurationData::SetSimultaneousDownloads(int32_t value) { Values().simultaneousDownloads = std::max(value, 1); }
float RYAssetBundlesConfigurationData::MaxSecondsWhileDownloadProgressIsZero() { return Values().maxSecondsWhileProgressIsZero; }
float RYAssetBundlesConfigurationData::MaxSecondsWhileDownloadProgressIsStopped() { return Values().maxSecondsWhileProgressIsStopped; }
float RYAssetBundlesConfigurationData::SizeRequestMaxSeconds() { return Values().sizeRequestMaxSeconds; }
// Stored as given: the limits in seconds, unlike the two counts, have no lower bound applied.
void RYAssetBundlesConfigurationData::SetMaxSecondsWhileDownloadProgressIsZero(float value) {
  Values().maxSecondsWhileProgressIsZero = value;
}
void RYAssetBundlesConfigurationData::SetMaxSecondsWhileDownloadProgressIsStopped(float value) {
  Values().maxSecondsWhileProgressIsStopped = value;
}
void RYAssetBundlesConfigurationData::SetSizeRequestMaxSeconds(float value) { Values().sizeRequestMaxSeconds = value; }
int32_t RYAssetBundlesConfigurationData::DownloadAttempts() { return std::max(Values().downloadAttempts, 1); }
void RYAssetBundlesConfigurationData::SetDownloadAttempts(int32_t value) { Values().downloadAttempts = std::max(value, 1); }
float RYAssetBundlesConfigurationData::UnloadThreshold() { return Values().unloadThreshold; }
void RYAssetBundlesConfigurationData::SetUnloadThreshold(float value) { Values().unloadThreshold = value; }
bool RYAssetBundlesConfigurationData::OfflineModeIsEnabled() { return Values().offlineModeIsEnabled; }
void RYAssetBundlesConfigurationData::SetOfflineModeIsEnabled(bool value) { Values().offlineModeIsEnabled = value; }

}  // namespace Quillon::RYAssetBundles
