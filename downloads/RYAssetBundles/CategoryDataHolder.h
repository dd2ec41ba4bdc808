#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/CategoryDefinitionData.h"

namespace engine {
class AssetBundle;
class AssetBundleManifest;
}  // namespace engine

namespace Quillon::RYAssetBundles::Internal {

class RYAssetBundlesWorker;

// The operator's record of one category: its workers, its definition and its manifest.
class CategoryDataHolder {
 public:
  CategoryDataHolder(std::shared_ptr<CategoryDefinitionData> newDefinition,
                     const std::vector<RYAssetBundlesWorker*>& workersToAdd);

  // Keeps the manifest carried by `bundle`.
  void LoadBundle(const engine::AssetBundleManifest* bundleManifest, std::shared_ptr<engine::AssetBundle> bundle);
  // Drops the manifest; the container bundle is unloaded with its objects (the reference stays).
  void UnloadBundle();
  // False without a manifest or for a bundle it does not list.
  bool TryGetRemoteBundleHash(const std::string& bundleName, std::string& hash) const;

  const std::shared_ptr<engine::AssetBundle>& ManifestContainerBundle() const { return manifestContainerBundle_; }
  const engine::AssetBundleManifest* Manifest() const { return manifest_; }

  std::vector<RYAssetBundlesWorker*> workers;
  std::shared_ptr<CategoryDefinitionData> definition;
  bool isReady = false;
  // Real time since start-up of the last set-up that failed; none once one succeeds.
  std::optional<float> lastManifestFailureAt;

 private:
  std::shared_ptr<engine::AssetBundle> manifestContainerBundle_;
  const engine::AssetBundleManifest* manifest_ = nullptr;
};

}  // namespace Quillon::RYAssetBundles::Internal
