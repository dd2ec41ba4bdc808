/*
 * Defines the callbacks through which objects learn of disk results, loads, load errors and
 * unloads, each carrying the bundle's name. Successful loads are split by kind, because managed
 * content, scenes and unmanaged bundles hand over different data. AddListener accepts the common
 * base, from which the specific interfaces have to be discovered at run time.
 */
#pragma once
// The listener interfaces of the asset-bundle managers. An object may implement several; the
// manager files it under each one it implements.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetBundle;
class BundleAsset;
}  // namespace engine

namespace Quillon::RYAssetBundles {

// The virtual destructor makes the type polymorphic, which dynamic_cast needs to get from this
// base to a specific interface.
class IRYAssetBundlesListener {
 public:
  virtual ~IRYAssetBundlesListener() = default;
};

// Virtual inheritance gives an object with several of these interfaces a single base, so its
// conversion to IRYAssetBundlesListener* stays unambiguous.
class IBundleCacheStateListener : public virtual IRYAssetBundlesListener {
 public:
  virtual void OnBundleDownloaded(const std::string& bundleName) = 0;
  virtual void OnBundleDownloadFailed(const std::string& bundleName) = 0;
  virtual void OnBundleCleared(const std::string& bundleName) = 0;
  virtual void OnBundleClearFailed(const std::string& bundleName) = 0;
};

class ILoadBundleErrorListener : public virtual IRYAssetBundlesListener {
 public:
  virtual void OnBundleLoadingError(const std::string& bundleName) = 0;
};

class ILoadManagedContentBundleListener : public virtual IRYAssetBundlesListener {
 public:
  virtual void OnManagedContentBundleLoaded(const std::string& bundleName,
                                            const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) = 0;
};

class ILoadSceneBundleListener : public virtual IRYAssetBundlesListener {
 public:
  virtual void OnSceneBundleLoaded(const std::string& bundleName, const std::vector<std::string>& sceneNames) = 0;
};

class ILoadUnmanagedBundleListener : public virtual IRYAssetBundlesListener {
 public:
  virtual void OnUnmanagedBundleLoaded(const std::string& bundleName,
                                       const std::shared_ptr<engine::AssetBundle>& assetBundleReference) = 0;
};

class IUnloadBundleListener : public virtual IRYAssetBundlesListener {
 public:
  virtual void OnBundleUnloaded(const std::string& bundleName) = 0;
};

}  // namespace Quillon::RYAssetBundles
