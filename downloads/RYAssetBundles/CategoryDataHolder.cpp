/*
 * Keeps a category's workers, definition and manifest, and answers hash queries from the manifest
 * between LoadBundle and UnloadBundle.
 */
#include "downloads/RYAssetBundles/CategoryDataHolder.h"

#include "engine/AssetBundle.h"

namespace Quillon::RYAssetBundles::Internal {

CategoryDataHolder::CategoryDataHolder(std::shared_ptr<CategoryDefinitionData> newDefinition,
                                       const std::vector<RYAssetBundlesWorker*>& workersToAdd)
    : definition(std::move(newDefinition)) {
  // Null workers are skipped, so the stored list holds none from here. The pointers are not owned.
  for (auto* worker : workersToAdd) {
    if (worker != nullptr) workers.push_back(worker);
  }
}

void CategoryDataHolder::LoadBundle(const engine::AssetBundleManifest* bundleManifest,
                                    std::shared_ptr<engine::AssetBundle> bundle) {
  manifest_ = bundleManifest;
  manifestContainerBundle_ = std::move(bundle);
}

void CategoryDataHolder::UnloadBundle() {
  // Cleared before the unload destroys the bundle's objects, so later hash queries return false
  // instead of following a dead pointer.
  manifest_ = nullptr;
  if (manifestContainerBundle_) manifestContainerBundle_->Unload(true);
}

bool CategoryDataHolder::TryGetRemoteBundleHash(const std::string& bundleName, std::string& hash) const {
  if (manifest_ == nullptr) return false;
  const engine::Hash128 remote = manifest_->GetAssetBundleHash(bundleName);
  // On failure the caller's hash is left untouched.
  if (!remote.isValid()) return false;
  hash = remote.ToString();
  return true;
}

}  // namespace Quillon::RYAssetBundles::Internal
