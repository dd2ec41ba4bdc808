#pragma once
// The promotion bundles: the campaign index, the campaigns and their visuals,
// loaded on request once the category's manifest is in, each answer handed to
// the callers that asked for it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "downloads/SingleDownloadsManager.h"
#include "engine/Routine.h"

namespace engine {
class AssetBundle;
}

class PromoBundlesDownloadManager : public SingleDownloadsManager<PromoBundlesDownloadManager>,
                                    public Quillon::RYAssetBundles::IBundleRequestor,
                                    public Quillon::RYAssetBundles::IUnloadBundleListener {
 public:
  using BundleCallback = std::function<void(const std::shared_ptr<engine::AssetBundle>&)>;
  using FailureCallback = std::function<void()>;
  using UnloadCallback = std::function<void(bool)>;

  void Awake() override;
  void OnDestroy() override;

  // `onFailed` runs when the bundle cannot be had, so no caller waits for ever.
  void RequestDownload(const std::string& bundleId, BundleCallback callback, FailureCallback onFailed = {});
  void RequestUnload(const std::string& bundleId, UnloadCallback callback);
  void UnloadAllBundles();

  void OnManifestInitializationCompleted() override;
  void OnRequestedBundleLoaded(const std::string& bundleName,
                               const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) override;
  void OnRequestedBundleLoadingFailed(const std::string& bundleName) override;
  void OnBundleUnloaded(const std::string& bundleName) override;

 private:
  void DownloadBundle(const std::string& bundleId, BundleCallback callback, FailureCallback onFailed);
  engine::Routine DownloadOnceManifestIsIn(std::string bundleId, BundleCallback callback, FailureCallback onFailed);

  struct Waiting {
    BundleCallback loaded;
    FailureCallback failed;
  };
  bool isManifestInitialized = false;
  std::map<std::string, std::vector<Waiting>> callbacks;
  std::map<std::string, std::vector<UnloadCallback>> unloadCallbacks;
};
