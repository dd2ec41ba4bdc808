#pragma once

#include <string>

#include "downloads/SingleDownloadsManager.h"

// The emote bundles' category. Its cached packages are reported to the game
// server with the customisation ones.
class EmotesDownloadManager : public SingleDownloadsManager<EmotesDownloadManager> {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnNewBundleDownloadSucceeded(const std::string& bundleName) override;
  void OnManifestInitializationCompleted() override;
  // Packages kept in the cache from an earlier run count as new for the next
  // report: the session's report may have gone before they were known.
  void ReportCachedBundles();
};
