#pragma once

#include <memory>

#include "downloads/RYAssetBundles/AssetBundleState.h"
#include "downloads/RYAssetBundles/PackageUsage.h"

namespace Quillon::RYAssetBundles {

// A bundle's usage and state side by side, for debug views.
struct AssetBundleUsageContainer {
  AssetBundleUsageContainer(std::shared_ptr<Internal::PackageUsage> u, Internal::AssetBundleStatePtr s)
      : usage(std::move(u)), state(std::move(s)) {}
  std::shared_ptr<Internal::PackageUsage> usage;
  Internal::AssetBundleStatePtr state;
};

}  // namespace Quillon::RYAssetBundles
