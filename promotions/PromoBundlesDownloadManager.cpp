/*
 * Loads and unloads bundles by id and answers the callers that asked. A request goes on at once
 * when the manifest is ready, and otherwise waits in a routine until it is. Callers are kept in
 * lists keyed by bundle id; when an outcome arrives, the matching handler takes the whole list out
 * and calls each entry.
 */
#include "promotions/PromoBundlesDownloadManager.h"

#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(PromoBundlesDownloadManager, DownloadsBaseManager);

void PromoBundlesDownloadManager::Awake() {
  SingleDownloadsManager<PromoBundlesDownloadManager>::Awake();
  AddListener(this);
}

// Clearing the maps drops the waiting callbacks without calling them, so no caller is answered
// after destruction.
void PromoBundlesDownloadManager::OnDestroy() {
  RemoveListener(this);
  callbacks.clear();
  unloadCallbacks.clear();
  SingleDownloadsManager<PromoBundlesDownloadManager>::OnDestroy();
}

void PromoBundlesDownloadManager::RequestDownload(const std::string& bundleId, BundleCallback callback,
                                                  FailureCallback onFailed) {
  if (isManifestInitialized) {
    DownloadBundle(bundleId, std::move(callback), std::move(onFailed));
  } else {
    StartRoutine(DownloadOnceManifestIsIn(bundleId, std::move(callback), std::move(onFailed)));
  }
}

// The id is taken by value because the routine outlives the call that started it; a reference
// could dangle by the time the wait ends.
engine::Routine PromoBundlesDownloadManager::DownloadOnceManifestIsIn(std::string bundleId, BundleCallback callback,
                                                                      FailureCallback onFailed) {
  co_await engine::WaitUntil{[this] { return isManifestInitialized; }};
  DownloadBundle(bundleId, std::move(callback), std::move(onFailed));
}

void PromoBundlesDownloadManager::DownloadBundle(const std::string& bundleId, BundleCallback callback,
                                                 FailureCallback onFailed) {
  // A bundle already in memory is answered inside this call, so a caller's callback may run before
  // RequestDownload returns.
  if (std::shared_ptr<engine::AssetBundle> loaded = GetUnmanagedBundleReference(bundleId)) {
    engine::Debug::LogWarning("RequestLoadBundle - Invoke callback: this shouldn't happen, bundle should have been unloaded");
    if (callback) callback(loaded);
    return;
  }
  // The entry is stored before the load is requested, so an answer given during that request finds
  // it. Two requests for one id share a list, and the first answer serves both.
  callbacks[bundleId].push_back({std::move(callback), std::move(onFailed)});
  DeclareBundle(bundleId, false);
  SetBundleAsDownloadable(bundleId, true);
  RequestLoadBundle(bundleId, this);
}

void PromoBundlesDownloadManager::RequestUnload(const std::string& bundleId, UnloadCallback callback) {
  unloadCallbacks[bundleId].push_back(std::move(callback));
  RequestUnloadBundle(bundleId, this);
}

void PromoBundlesDownloadManager::UnloadAllBundles() { RequestUnloadAllBundles(this); }

void PromoBundlesDownloadManager::OnManifestInitializationCompleted() {
  // The flag is set after the base class has finished, so waiting routines go on only when its
  // work is done.
  SingleDownloadsManager<PromoBundlesDownloadManager>::OnManifestInitializationCompleted();
  isManifestInitialized = true;
}

void PromoBundlesDownloadManager::OnRequestedBundleLoaded(
    const std::string& bundleName, const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) {
  const auto* unmanaged = dynamic_cast<const Quillon::RYAssetBundles::UnmanagedBundleLoadedData*>(loadedData.get());
  const auto found = callbacks.find(bundleName);
  if (unmanaged == nullptr || unmanaged->assetBundleReference == nullptr || found == callbacks.end()) return;
  // The list is moved out and its key erased before any callback runs. A callback that asks for
  // the same bundle again then starts a new list and does not change the one being walked.
  const std::vector<Waiting> waiting = std::move(found->second);
  callbacks.erase(found);
  for (const Waiting& w : waiting)
    if (w.loaded) w.loaded(unmanaged->assetBundleReference);
}

void PromoBundlesDownloadManager::OnRequestedBundleLoadingFailed(const std::string& bundleName) {
  const auto found = callbacks.find(bundleName);
  if (found == callbacks.end()) return;
  const std::vector<Waiting> waiting = std::move(found->second);
  callbacks.erase(found);
  engine::Debug::LogWarning("[Promotions] the bundle " + bundleName + " did not load");
  for (const Waiting& w : waiting)
    if (w.failed) w.failed();
}

void PromoBundlesDownloadManager::OnBundleUnloaded(const std::string& bundleName) {
  const auto found = unloadCallbacks.find(bundleName);
  if (found == unloadCallbacks.end()) return;
  // Taken out before the calls for the same reason as the load lists.
  const std::vector<UnloadCallback> waiting = std::move(found->second);
  unloadCallbacks.erase(found);
  for (const UnloadCallback& callback : waiting)
    if (callback) callback(true);
}
