#pragma once

#include <memory>
#include <string>

#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"

namespace Quillon::RYAssetBundles {

// Holds a bundle in RAM while registered for it, and hears only of the bundles it requested.
class IBundleRequestor {
 public:
  virtual ~IBundleRequestor() = default;
  virtual void OnRequestedBundleLoaded(const std::string& bundleName,
                                       const std::shared_ptr<AssetBundleLoadedData>& loadedData) = 0;
  virtual void OnRequestedBundleLoadingFailed(const std::string& bundleName) = 0;
};

}  // namespace Quillon::RYAssetBundles
