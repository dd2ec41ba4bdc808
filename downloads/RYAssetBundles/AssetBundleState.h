/*
 * Holds the mutable record of one bundle. BundleDataHolder shares it by pointer between its list,
 * its name map and its dependency lists, so a change made through one is seen through the others.
 */
#pragma once

#include <memory>
#include <string>

#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "downloads/RYAssetBundles/BundlePriority.h"
#include "downloads/RYAssetBundles/CumulativeErrors.h"
#include "downloads/RYAssetBundles/LoadingState.h"
#include "downloads/RYAssetBundles/StoringState.h"

namespace Quillon::RYAssetBundles::Internal {

// The state of one bundle known to a worker: on disk, in RAM, its error points and priority.
class AssetBundleState {
 public:
  AssetBundleState(std::string name, bool managedBundle, bool dependency)
      : bundleName(std::move(name)), managed(managedBundle), dependencyOnly(dependency) {}

  std::string ToString() const;

  // The key in BundleDataHolder's maps: changing it after AddBundle would leave the state filed
  // under the old name.
  std::string bundleName;
  bool stateComputed = false;
  StoringState storingState = StoringState::Undefined;
  CumulativeErrors storingErrors;
  // Separate from storingState, so progress on disk and in RAM can be recorded independently.
  LoadingState loadingState = LoadingState::Undefined;
  CumulativeErrors loadingErrors;
  CumulativeErrors cacheRefreshErrors;
  BundlePriority priority;
  bool managed = false;
  std::shared_ptr<AssetBundleLoadedData> loadedData;
  bool loadedDataIsManaged = false;
  bool dependencyOnly = false;
  bool loadingCompromizedBecauseOfStoring = false;
};

}  // namespace Quillon::RYAssetBundles::Internal
