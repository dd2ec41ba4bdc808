#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/AssetBundleUsageContainer.h"
#include "downloads/RYAssetBundles/BundleDataHolder.h"
#include "downloads/RYAssetBundles/BundleFilters.h"
#include "downloads/RYAssetBundles/CategoryDefinitionData.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "downloads/RYAssetBundles/PackageUsage.h"
#include "downloads/RYAssetBundles/RAMHandlingCriteria.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "downloads/RYAssetBundles/SetupWebOperationCriteria.h"
#include "downloads/RYDownloader/ErrorReason.h"

namespace Quillon::RYAssetBundles {
class RYAssetBundlesManager;
}

namespace Quillon::RYAssetBundles::Internal {

// One category's bundles: their states, the demand on them, the listeners, and the announcements
// of every outcome that the operator reports. Choosing and starting operations each frame comes
// with the worker's state machine; until then Work only reports that the work is done.
class RYAssetBundlesWorker {
 public:
  void Setup(RYAssetBundlesManager* manager, std::shared_ptr<CategoryDefinitionData> category,
             const std::string& identifierName, bool autoDownload, bool autoLoad,
             const RAMHandlingCriteria* ramHandlingCriteria, const SetupWebOperationCriteria* webCriteria);
  // Throws std::logic_error before Setup.
  void Initialize();
  void Destroy();
  void Work();
  void FreeMemoryImmediate();

  bool IsInitialized() const { return initialized_; }
  bool IsManifestReady() const { return manifestReady_; }
  bool IsInitializingManifests() const { return isInitializingManifests_; }
  bool HasSomethingToDo() const { return hasSomethingToDo_; }
  const std::string& CategoryName() const;
  int32_t SetupWebOperationAttempt() const { return setupWebOperationAttempt_; }

  // ---- control ----
  void SetDebugCanWork(bool value) { debugCanWork_ = value; }
  bool GetDebugCanWork() const { return debugCanWork_; }
  void CanWork() { debugWorkThisFrame_ = true; }
  void ForceToWork() { hasSomethingToDo_ = true; }
  void EnableOnDemandUnloads(bool value);
  void EnableUnloadsOnDemandOnce();
  bool OnDemandUnloadEnabled() const { return onDemandUnloadEnabled_; }
  void ResetCurrentDownload() {}
  void ConfigureDefaultBehaviours(bool autoDownload, bool autoLoad, std::shared_ptr<RAMHandlingCriteria> criteria);
  const std::shared_ptr<RAMHandlingCriteria>& GetRamHandlingCriteria() const { return ramHandlingCriteria_; }

  // ---- listeners ----
  void AddListener(IRYAssetBundlesListener* listener);
  void RemoveListener(IRYAssetBundlesListener* listener);

  // ---- declarations ----
  // Unsafe names (they become cache paths) are refused with a logged error.
  bool DeclareBundle(const std::string& bundleName, bool managed, bool dependencyOnly = false);
  // False when the name is not declared and not declared silently.
  bool SetBundlePriority(const std::string& bundleName, PriorityLayer layer, int32_t grade, bool promoteOnly,
                         bool silentDeclare);
  void SetAllBundlesPriority(PriorityLayer layer, int32_t grade, bool promoteOnly);
  void SetBundlePriorityLists(const std::vector<std::string>& high, const std::vector<std::string>& standard);

  // ---- disk ----
  void SetBundleAsDownloadable(const std::string& bundleName, bool downloadable);
  void SetAllBundlesAsDownloadable(bool downloadable);
  void RequestClearBundle(const std::string& bundleName, bool clearAllDependentBundle);
  void RequestClearAllBundles();

  // ---- RAM ----
  void SetLoadBundleByDefault(const std::string& bundleName, bool shouldBeLoaded);
  void SetLoadAllBundlesByDefault(bool shouldBeLoaded);
  void RequestLoadBundle(const std::string& bundleName, IBundleRequestor* requestor);
  void RequestLoadAllBundles(IBundleRequestor* requestor);
  void RequestUnloadBundle(const std::string& bundleName, IBundleRequestor* requestor);
  void RequestUnloadAllBundles(IBundleRequestor* requestor);
  // Drops the requestor from every bundle without re-evaluating or announcing anything.
  void ForgetRequestor(IBundleRequestor* requestor);
  void RequestForcedUnloadBundle(const std::string& bundleName);
  void RequestForcedUnloadAllBundles();

  // ---- queries ----
  std::vector<std::string> GetDeclaredBundles() const;
  std::vector<std::string> GetCachedBundles() const;
  std::vector<std::string> GetInRamBundles() const;
  bool BundleExists(const std::string& bundleName) const;
  bool IsBundleInRam(const std::string& bundleName) const;
  bool IsBundleInCache(const std::string& bundleName) const;
  std::optional<std::vector<std::string>> GetBundleDependencies(const std::string& bundleName, bool directOnly) const;
  std::shared_ptr<AssetBundleLoadedData> GetBundleLoadedData(const std::string& bundleName) const;
  float GetDownloadProgress(const std::string& bundleName) const;
  float GetLoadProgress(const std::string& bundleName) const;
  float GetUnloadProgress(const std::string& bundleName) const;
  float GetDeleteProgress(const std::string& bundleName) const;
  bool IsWorking() const;
  PriorityLayer GetCurrentPriorityLayer() const;
  PriorityLayer GetMaxPriorityLayer() const;
  std::vector<std::string> GetBundlesByPriority(PriorityLayer layer) const;
  std::optional<std::vector<std::string>> GetFilteredBundles(BundleStateFilter states, BundleDeclarationFilter declarations,
                                                             std::optional<PriorityLayer> layer) const;
  bool HasCompromisedDownloads() const;
  bool HasCompromisedLoads() const;
  int32_t GetNumberOfElementsData() const;
  std::vector<AssetBundleUsageContainer> GetElementsData() const;
  std::shared_ptr<PackageUsage> GetUsage(const std::string& bundleName) const;
  AssetBundleStatePtr GetState(const std::string& bundleName) const { return dataHolder_.GetBundle(bundleName); }

  // ---- operator callbacks ----
  void OnManifestInitializationStarted();
  void OnManifestInitCompleted();
  void OnManifestInitFailed();
  void OnOperatorDownloadCompleted(const std::string& bundleName);
  void OnOperatorDownloadFailed(const std::string& bundleName, RYDownloader::ErrorReason reason);
  void OnOperatorDownloadAborted(const std::string& bundleName);
  void OnOperatorLoadManagedAssetBundleCompleted(const std::string& bundleName,
                                                 std::vector<std::shared_ptr<engine::BundleAsset>> assets);
  void OnOperatorLoadSceneAssetBundleCompleted(const std::string& bundleName, std::vector<std::string> scenePaths);
  void OnOperatorLoadUnmanagedAssetBundleCompleted(const std::string& bundleName,
                                                   std::shared_ptr<engine::AssetBundle> bundle);
  void OnOperatorLoadAssetBundleFailed(const std::string& bundleName);
  void OnOperatorUnloadAssetBundleCompleted(const std::string& bundleName);
  void OnOperatorClearAssetBundleCompleted(const std::string& bundleName);
  void OnOperatorClearAssetBundleFailed(const std::string& bundleName);

 private:
  template <class F>
  void ForDeclared(const F& action);
  void RefreshAssetBundleState(const AssetBundleStatePtr& state);
  void ClearLoadErrors(const AssetBundleStatePtr& state);
  void ClearStoreErrors(const AssetBundleStatePtr& state);
  void WithDependencies(const std::string& bundleName, const std::function<void(const AssetBundleStatePtr&)>& action);
  void StoreLoaded(const std::string& bundleName, std::shared_ptr<AssetBundleLoadedData> loaded, bool managed);
  void AnnounceLoaded(const AssetBundleStatePtr& state);
  void AnnounceLoadAbandoned(const AssetBundleStatePtr& state);
  void SpreadStoringFailure(const AssetBundleStatePtr& state);
  void EvaluateUnloadState(const AssetBundleStatePtr& state);
  bool IsHeldInRam(const std::string& bundleName) const;
  void RegisterUnloaded(const AssetBundleStatePtr& state);
  void LogError(const std::string& text) const;
  template <class L>
  static std::vector<L*> Snapshot(const std::vector<L*>& list) { return list; }

  RYAssetBundlesManager* myManager_ = nullptr;
  bool setupDone_ = false;
  bool initialized_ = false;
  bool manifestReady_ = false;
  bool isInitializingManifests_ = false;
  std::shared_ptr<CategoryDefinitionData> categoryData_;
  std::string identifierName_;
  bool autoDownload_ = false;
  bool autoLoad_ = false;
  std::shared_ptr<RAMHandlingCriteria> ramHandlingCriteria_;
  SetupWebOperationCriteria setupWebOperationCriteria_;
  BundleDataHolder dataHolder_;
  std::map<std::string, std::shared_ptr<PackageUsage>> packageUsages_;
  std::vector<IBundleCacheStateListener*> cacheStateListeners_;
  std::vector<ILoadBundleErrorListener*> loadBundleErrorListeners_;
  std::vector<ILoadManagedContentBundleListener*> loadManagedBundleListeners_;
  std::vector<ILoadSceneBundleListener*> loadSceneBundleListeners_;
  std::vector<ILoadUnmanagedBundleListener*> loadUnmanagedBundleListeners_;
  std::vector<IUnloadBundleListener*> unloadBundleListeners_;
  bool hasSomethingToDo_ = false;
  int32_t setupWebOperationAttempt_ = 0;
  float setupWebOperationStartTime_ = 0.0f;
  bool onDemandUnloadEnabled_ = false;
  bool onDemandUnloadDisableWhenFinished_ = false;
  bool debugCanWork_ = true;
  bool debugWorkThisFrame_ = false;
  float lastFreeMemoryOperationTime_ = -1.0f;
};

}  // namespace Quillon::RYAssetBundles::Internal
