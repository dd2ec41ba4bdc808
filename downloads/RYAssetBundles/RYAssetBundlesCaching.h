#pragma once

namespace Quillon::RYAssetBundles::Internal {

// The disk cache of every category, below the persistent data folder.
class RYAssetBundlesCaching {
 public:
  // Deletes every cached bundle; false when the cache is in use and nothing was deleted.
  static bool ClearCache();
  static bool IsInUse() { return false; }
};

}  // namespace Quillon::RYAssetBundles::Internal
