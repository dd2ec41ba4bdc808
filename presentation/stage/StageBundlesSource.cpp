/*
 * Passes stadium bundle calls on to a download manager held through a Ref; once that Ref is empty,
 * commands do nothing and queries answer false or null. OfStagesManager shares one wrapper around
 * the current StagesDownloadManager and builds a new one when the manager changes. The two load
 * requests do more than forward: they first mark their bundles as downloadable.
 */
#include "presentation/stage/StageBundlesSource.h"

#include <memory>

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"
#include "engine/Engine.h"
#include "presentation/stage/StagesDownloadManager.h"

StageBundlesSource::StageBundlesSource(Quillon::RYAssetBundles::RYAssetBundlesManager* manager) : manager_(manager) {}

IStageAssetSource* StageBundlesSource::OfStagesManager() {
  static std::unique_ptr<StageBundlesSource> source;
  // The comma expression registers the reset callback once, on the first call, and yields true
  // only to initialise the static.
  static const bool hooked = (engine::OnEngineReset([] { source.reset(); }), true);
  (void)hooked;
  StagesDownloadManager* manager = StagesDownloadManager::Get();
  if (manager == nullptr) return nullptr;
  // A changed manager address means a new wrapper, and the assignment destroys the old one.
  // Callers therefore ask again instead of keeping the returned pointer.
  if (!source || source->manager_.get() != manager) source = std::make_unique<StageBundlesSource>(manager);
  return source.get();
}

void StageBundlesSource::DeclareBundle(const std::string& bundleName, bool managed) {
  // Without a manager the declaration is dropped, not queued for a later one.
  if (manager_) manager_->DeclareBundle(bundleName, managed);
}
void StageBundlesSource::SetBundlesAsDownloadable(const std::vector<std::string>& bundleNames, bool downloadable) {
  if (manager_) manager_->SetBundlesAsDownloadable(bundleNames, downloadable);
}
void StageBundlesSource::SetBundleAsDownloadable(const std::string& bundleName, bool downloadable) {
  if (manager_) manager_->SetBundleAsDownloadable(bundleName, downloadable);
}
void StageBundlesSource::SetBundlePriority(const std::string& bundleName,
                                           Quillon::RYAssetBundles::PriorityLayer layer) {
  if (manager_) manager_->SetBundlePriority(bundleName, layer);
}
// A stage asked for is fetched when the cache lacks it: the stadium category downloads nothing
// on its own.
void StageBundlesSource::RequestLoadBundles(const std::vector<std::string>& bundleNames, Requestor* requestor) {
  if (!manager_) return;
  // Marked before the request goes out; nothing here takes the mark off again afterwards.
  manager_->SetBundlesAsDownloadable(bundleNames, true);
  manager_->RequestLoadBundles(bundleNames, requestor);
}
void StageBundlesSource::RequestLoadBundle(const std::string& bundleName, Requestor* requestor) {
  if (!manager_) return;
  manager_->SetBundleAsDownloadable(bundleName, true);
  manager_->RequestLoadBundle(bundleName, requestor);
}
void StageBundlesSource::RequestUnloadBundle(const std::string& bundleName, Requestor* requestor) {
  if (manager_) manager_->RequestUnloadBundle(bundleName, requestor);
}
bool StageBundlesSource::IsBundleInRam(const std::string& bundleName) const {
  // No manager reads as not in RAM, so a stage load keeps waiting until its time budget ends.
  return manager_ && manager_->IsBundleInRam(bundleName);
}
bool StageBundlesSource::AreAllBundlesInRam(const std::vector<std::string>& bundleNames) const {
  return manager_ && manager_->AreAllBundlesInRam(bundleNames);
}
StageBundlesSource::LoadedData StageBundlesSource::GetBundleLoadedData(const std::string& bundleName) const {
  // Null is an accepted answer: OnRequestedBundleLoaded ignores data it cannot cast.
  return manager_ ? manager_->GetBundleLoadedData(bundleName) : nullptr;
}
void StageBundlesSource::AddListener(Quillon::RYAssetBundles::IRYAssetBundlesListener* listener) {
  if (manager_) manager_->AddListener(listener);
}
void StageBundlesSource::RemoveListener(Quillon::RYAssetBundles::IRYAssetBundlesListener* listener) {
  if (manager_) manager_->RemoveListener(listener);
}
