#pragma once
// The asset-bundle category of the career map's snapshot pictures. The shared feature
// download-manager base is not built yet, so this derives from the
// asset-bundle manager directly; a scene places it.

#include <string>
#include <vector>

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"

class CareerSnapsDownloadsManager : public Quillon::RYAssetBundles::RYAssetBundlesManager {
 public:
  // The one in the loaded scenes, or null.
  static CareerSnapsDownloadsManager* Get();
  // Rebuilds the package list from the configuration's snapshot packages,
  // each name once.
  void RefreshLoadRequest();
  const std::vector<std::string>& packages() const { return packages_; }

 private:
  std::vector<std::string> packages_;
};
