#pragma once
// The asset-bundle category of the official kits. The shared feature
// download-manager base is not built yet, so this derives from the
// asset-bundle manager directly; a scene places it.

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"

class OfficialKitsDownloadsManager : public Quillon::RYAssetBundles::RYAssetBundlesManager {
 public:
  // The one in the loaded scenes, or null.
  static OfficialKitsDownloadsManager* Get();
};
