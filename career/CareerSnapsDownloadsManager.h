#pragma once

#include <memory>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "downloads/SingleDownloadsManager.h"

// The career chapters' snapshot images. Loaded packages hand their pictures to the image store
// under their names, where the stage cards find them.
class CareerSnapsDownloadsManager : public SingleDownloadsManager<CareerSnapsDownloadsManager>,
                                    public Quillon::RYAssetBundles::IBundleRequestor {
 public:
  // Rebuilds the package list from the configuration's snapshot packages,
  // each name once.
  void RefreshLoadRequest();
  const std::vector<std::string>& packages() const { return packages_; }
  // The package list, built on first use.
  const std::vector<std::string>& GetCareerSnapsAssetBundlePacks();

  // Empty names are skipped: a stage whose picture no package holds has nothing to fetch.
  void LoadSpecific(const std::string& packageName);
  void LoadSpecific(const std::vector<std::string>& packageNames);
  void DownloadSpecific(const std::vector<std::string>& packageNames);
  void UnloadAll();

  void OnRequestedBundleLoaded(const std::string& bundleName,
                               const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) override;
  void OnRequestedBundleLoadingFailed(const std::string& /*bundleName*/) override {}

 private:
  std::vector<std::string> packages_;
  bool built_ = false;
};
