#pragma once
// The bundle manager of the customisation items, balls and ball cosmetics.
// Its bundles sit directly in the platform folder; a loaded bundle's assets
// are handed to the catalogue before the catalogue, as a load listener,
// indexes them.

#include <string>
#include <vector>

#include "downloads/SingleDownloadsManager.h"

class CustomizationDownloadsManager : public SingleDownloadsManager<CustomizationDownloadsManager> {
 public:
  void Awake() override;
  void OnDestroy() override;
  std::string BundleSuffix() override;
  void OnNewBundleDownloadSucceeded(const std::string& bundleName) override;
  void OnBundleLoadInRamSucceeded(const std::string& bundleName) override;
  void OnBundleUnloadFromRam(const std::string& bundleName) override;

  void SetBundleAsDownloadableAndLoadable(const std::string& bundleName);
  void SetBundlesAsDownloadableAndLoadable(const std::vector<std::string>& bundleNames);

  bool BundleCacheReady() const { return bundleCacheReady; }
  // Marks every cached package in the catalogue; the first time, the stored equipment is applied.
  void EvaluateCachedBundles();

 private:
  bool bundleCacheReady = false;
};
