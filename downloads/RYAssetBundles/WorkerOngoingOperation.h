#pragma once

#include <string>

#include "downloads/RYAssetBundles/AssetBundleState.h"
#include "downloads/RYAssetBundles/BundleDataHolder.h"
#include "downloads/RYAssetBundles/BundlePriority.h"
#include "downloads/RYAssetBundles/PackageEnums.h"

namespace Quillon::RYAssetBundles::Internal {

// A worker's running operation: the bundle chosen and the one operated on (itself, or a
// dependency that must come first). The record keeps its values when the operation ends.
struct WorkerOngoingOperation {
  bool ongoing = false;
  Operation operation = Operation::Download;
  AssetBundleStatePtr electedCandidate;
  AssetBundleStatePtr operationalCandidate;
  BundlePriority priority;

  std::string ToString() const;
};

}  // namespace Quillon::RYAssetBundles::Internal
