#pragma once
// The asset-bundle category of the customisation items and balls. The shared feature
// download-manager base is not built yet, so this derives from the
// asset-bundle manager directly; a scene places it.

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"

class CustomizationDownloadsManager : public Quillon::RYAssetBundles::RYAssetBundlesManager {
 public:
  // The one in the loaded scenes, or null.
  static CustomizationDownloadsManager* Get();
};
