/*
 * Ties the emote downloads to the bundle id report: subscribed from Awake to OnDestroy, it signals
 * after each successful download, and after manifest initialization if the cache holds bundles.
 */
#include "customization/EmotesDownloadManager.h"

#include "customization/equipment/BundleIdsServerSyncher.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(EmotesDownloadManager, DownloadsBaseManager);

void EmotesDownloadManager::Awake() {
  SingleDownloadsManager<EmotesDownloadManager>::Awake();
  BundleIdsServerSyncher::Subscribe(this);
}

void EmotesDownloadManager::OnDestroy() {
  // Leaves the syncher before the base teardown, mirroring Awake, so it is unsubscribed while
  // still intact.
  BundleIdsServerSyncher::Unsubscribe(this);
  SingleDownloadsManager<EmotesDownloadManager>::OnDestroy();
}

void EmotesDownloadManager::OnNewBundleDownloadSucceeded(const std::string& bundleName) {
  DownloadsBaseManager::OnNewBundleDownloadSucceeded(bundleName);
  BundleIdsServerSyncher::SignalNewBundlesDownloaded();
}

void EmotesDownloadManager::OnManifestInitializationCompleted() {
  DownloadsBaseManager::OnManifestInitializationCompleted();
  ReportCachedBundles();
}

void EmotesDownloadManager::ReportCachedBundles() {
  if (!GetCachedBundles().empty()) BundleIdsServerSyncher::SignalNewBundlesDownloaded();
}
