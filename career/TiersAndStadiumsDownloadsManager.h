#pragma once
// The asset-bundle category of the tiers' stadiums. The shared feature
// download-manager base is not built yet, so this derives from the
// asset-bundle manager directly; a scene places it.

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"

class TiersAndStadiumsDownloadsManager : public Quillon::RYAssetBundles::RYAssetBundlesManager {
 public:
  // The one in the loaded scenes, or null.
  static TiersAndStadiumsDownloadsManager* Get();
};
