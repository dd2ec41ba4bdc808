#pragma once
// What the stage loader and the event visuals ask of the stadium bundles'
// download manager. The shipped client answers it with the stadium download
// manager (StageBundlesSource); tests answer it with bundles of their own.

#include <memory>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "downloads/RYAssetBundles/PriorityLayer.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"

class IStageAssetSource {
 public:
  using Requestor = Quillon::RYAssetBundles::IBundleRequestor;
  using LoadedData = std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>;

  virtual ~IStageAssetSource() = default;

  virtual void DeclareBundle(const std::string& bundleName, bool managed) = 0;
  virtual void SetBundlesAsDownloadable(const std::vector<std::string>& bundleNames, bool downloadable) = 0;
  virtual void SetBundleAsDownloadable(const std::string& bundleName, bool downloadable) = 0;
  virtual void SetBundlePriority(const std::string& bundleName, Quillon::RYAssetBundles::PriorityLayer layer) = 0;
  virtual void RequestLoadBundles(const std::vector<std::string>& bundleNames, Requestor* requestor) = 0;
  virtual void RequestLoadBundle(const std::string& bundleName, Requestor* requestor) = 0;
  virtual void RequestUnloadBundle(const std::string& bundleName, Requestor* requestor) = 0;
  virtual bool IsBundleInRam(const std::string& bundleName) const = 0;
  virtual bool AreAllBundlesInRam(const std::vector<std::string>& bundleNames) const = 0;
  virtual LoadedData GetBundleLoadedData(const std::string& bundleName) const = 0;
  virtual void AddListener(Quillon::RYAssetBundles::IRYAssetBundlesListener* listener) = 0;
  virtual void RemoveListener(Quillon::RYAssetBundles::IRYAssetBundlesListener* listener) = 0;
};
