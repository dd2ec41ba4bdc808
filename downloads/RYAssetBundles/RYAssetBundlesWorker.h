/*
 * Keeps what callers want from a category's bundles apart from the work that fulfils it. A request
 * edits the bundle's PackageUsage and its error counters, may abort a running operation, and then
 * wakes the worker; the per-frame step later elects a candidate from that data, and the operator's
 * callbacks bring the outcome back. A known bundle has its state in dataHolder_ and its usage in
 * packageUsages_, and the two must stay in step because the methods read them together. Setup
 * comes before Initialize, and requests that name a bundle are ignored until initialized_ is set.
 */
#pragma once
// The decision engine of one category. It keeps every bundle's state on disk and in RAM, the
// demand on it, the dependency graph and the error points, and once per frame starts at most one
// operation through the operator: download, load, mark for unloading, unload, or delete. The
// operator reports each outcome back through the callbacks below, which announce it to the
// manager's hooks, then to the bundle's requestors, then to the listeners.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "downloads/RYAssetBundles/AssetBundleUsageContainer.h"
#include "downloads/RYAssetBundles/BundleDataHolder.h"
#include "downloads/RYAssetBundles/BundleFilters.h"
#include "downloads/RYAssetBundles/CategoryDefinitionData.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "downloads/RYAssetBundles/PackageEnums.h"
#include "downloads/RYAssetBundles/PackageUsage.h"
#include "downloads/RYAssetBundles/RAMHandlingCriteria.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "downloads/RYAssetBundles/SetupWebOperationCriteria.h"
#include "downloads/RYAssetBundles/WorkerOngoingOperation.h"
#include "downloads/RYDownloader/ErrorReason.h"

namespace Quillon::RYAssetBundles {
class RYAssetBundlesManager;
}

namespace Quillon::RYAssetBundles::Internal {

class RYAssetBundlesWorker {
 public:
  enum class CandidateEvaluationResult : int32_t { Found = 0, FoundWithErrors = 1, NotFound = 2, Excluded = 3 };

  // Position is precedence. Memory is given back before more is taken, since both unload steps
  // stand ahead of Load, and a delete goes before a download, so disk space is released before it
  // is filled.
  static constexpr std::array<Operation, 5> standard_operations_order{
      Operation::ResolvePendingUnload, Operation::Unload, Operation::Load, Operation::Delete, Operation::Download};
  // Holds the same five operations as the standard order, so a turn with this list postpones the
  // unload steps without dropping them. Putting Load in front keeps a long run of unloads from
  // holding back a bundle that somebody waits for.
  static constexpr std::array<Operation, 5> load_first_operations_order{
      Operation::Load, Operation::Delete, Operation::Download, Operation::Unload, Operation::ResolvePendingUnload};
  // Bundles with consecutive errors are tried at most this often (game time, per worker).
  static constexpr float kSecondsBetweenOperationsWithErrors = 2.0f;

  // After a real unload the next step looks for loads first.
  static const std::array<Operation, 5>& GetOperationsOrder(std::optional<Operation> lastOperation);

  void Setup(RYAssetBundlesManager* manager, std::shared_ptr<CategoryDefinitionData> category,
             const std::string& identifierName, bool autoDownload, bool autoLoad,
             const RAMHandlingCriteria* ramHandlingCriteria, const SetupWebOperationCriteria* webCriteria);
  // Throws std::logic_error before Setup.
  void Initialize();
  void Destroy();
  void Work();
  void FreeMemoryImmediate();

  // While this is false, requests by bundle name return without effect and the name lists come
  // back empty, so an empty answer then says nothing about the disk or RAM.
  bool IsInitialized() const { return initialized_; }
  bool IsManifestReady() const { return manifestReady_; }
  bool HasSomethingToDo() const { return hasSomethingToDo_; }
  const std::string& CategoryName() const;
  int32_t SetupWebOperationAttempt() const { return setupWebOperationAttempt_; }
  // The manager's importance once set up, else -1; the operator's download queue orders by it.
  int32_t ImportanceLevel() const;
  const WorkerOngoingOperation& OngoingOperation() const { return ongoingOperation_; }
  // Memory the engine reports as allocated, in mebibytes.
  static int64_t GetUsedRam();
  bool ShouldResolvePendingUnload() const;

  // ---- control ----
  void SetDebugCanWork(bool value) { debugCanWork_ = value; }
  bool GetDebugCanWork() const { return debugCanWork_; }
  // A command in spite of its name: it raises debugWorkThisFrame_ and returns nothing. The query
  // is GetDebugCanWork, which reads a different flag.
  void CanWork() { debugWorkThisFrame_ = true; }
  // Changes no demand. It wakes the worker to look again at the wishes already recorded.
  void ForceToWork() { MarkWork(); }
  void EnableOnDemandUnloads(bool value);
  void EnableUnloadsOnDemandOnce();
  bool OnDemandUnloadEnabled() const { return onDemandUnloadEnabled_; }
  void ResetCurrentDownload();
  void ConfigureAutomaticOperations(bool autoDownload, bool autoLoad);
  void SetRamHandlingCriteria(std::shared_ptr<RAMHandlingCriteria> criteria);
  void ConfigureDefaultBehaviours(bool autoDownload, bool autoLoad, std::shared_ptr<RAMHandlingCriteria> criteria);

  // ---- listeners ----
  void AddListener(IRYAssetBundlesListener* listener);
  void RemoveListener(IRYAssetBundlesListener* listener);

  // ---- declarations ----
  // Unsafe names (they become cache paths) are refused with a logged error.
  bool DeclareBundle(const std::string& bundleName, bool managed, bool dependencyOnly = false);
  void DeclareMissingDependencies(const std::vector<std::string>& dependencyNames);
  // False when the name is not declared and not declared silently.
  bool SetBundlePriority(const std::string& bundleName, PriorityLayer layer, int32_t grade, bool promoteOnly,
                         bool silentDeclare);
  void SetAllBundlesPriority(PriorityLayer layer, int32_t grade, bool promoteOnly);
  void SetBundlePriorityLists(const std::vector<std::string>& high, const std::vector<std::string>& standard);

  // ---- disk ----
  void SetBundleAsDownloadable(const std::string& bundleName, bool downloadable);
  void SetAllBundlesAsDownloadable(bool downloadable);
  // The flag reaches upwards in the graph, to the bundles that rely on this one, and not down to
  // the dependencies it needs itself. With the flag false only the named bundle is marked for
  // deletion.
  void RequestClearBundle(const std::string& bundleName, bool clearAllDependentBundle);
  void RequestClearAllBundles();

  // ---- RAM ----
  void SetLoadBundleByDefault(const std::string& bundleName, bool shouldBeLoaded);
  void SetLoadAllBundlesByDefault(bool shouldBeLoaded);
  // A null requestor is accepted: the error counters are still cleared and the worker woken, but
  // no demand is added, so this alone gives the bundle no new reason to be in RAM.
  void RequestLoadBundle(const std::string& bundleName, IBundleRequestor* requestor);
  void RequestLoadAllBundles(IBundleRequestor* requestor);
  void RequestUnloadBundle(const std::string& bundleName, IBundleRequestor* requestor);
  void RequestUnloadAllBundles(IBundleRequestor* requestor);
  // Drops the requestor from every bundle without re-evaluating or announcing anything.
  void ForgetRequestor(IBundleRequestor* requestor);
  // Forced refers to the demand. The default wish and the requestors are dropped whoever set them,
  // after which the bundle goes through the same unload evaluation as in RequestUnloadBundle.
  void RequestForcedUnloadBundle(const std::string& bundleName);
  void RequestForcedUnloadAllBundles();

  // ---- queries ----
  std::vector<std::string> GetDeclaredBundles() const;
  std::vector<std::string> GetCachedBundles() const;
  // Looks at each bundle's own state only. A name listed here can still get false from
  // IsBundleInRam, which also wants the dependencies in RAM; GetCachedBundles and IsBundleInCache
  // differ in the same way.
  std::vector<std::string> GetInRamBundles() const;
  bool BundleExists(const std::string& bundleName) const;
  bool IsBundleInRam(const std::string& bundleName) const;
  bool IsBundleInCache(const std::string& bundleName) const;
  std::optional<std::vector<std::string>> GetBundleDependencies(const std::string& bundleName, bool directOnly) const;
  // Null unless the bundle is InRam at this moment. The result shares ownership, so holding it
  // keeps the data object alive even after the worker lets go of its own reference.
  std::shared_ptr<AssetBundleLoadedData> GetBundleLoadedData(const std::string& bundleName) const;
  // Progress 0..1 of one bundle, of the named ones, or (no names) of every known bundle.
  float GetDownloadProgress(const std::string& bundleName) const;
  float GetLoadProgress(const std::string& bundleName) const;
  float GetUnloadProgress(const std::string& bundleName) const;
  float GetDeleteProgress(const std::string& bundleName) const;
  float GetOperationProgress(Operation operation, const std::vector<std::string>* bundleNames) const;
  float GetOperationProgress(Operation operation, const std::string& bundleName) const;
  bool IsWorking() const;
  PriorityLayer CurrentPriorityLayer() const;
  PriorityLayer MaxPriorityLayer() const;
  std::vector<std::string> GetBundlesByPriority(PriorityLayer layer) const;
  std::optional<std::vector<std::string>> GetFilteredBundles(BundleStateFilter states, BundleDeclarationFilter declarations,
                                                             std::optional<PriorityLayer> layer) const;
  bool HasCompromisedDownloads() const;
  bool HasCompromisedLoads() const;
  int32_t GetNumberOfElementsData() const;
  std::vector<AssetBundleUsageContainer> GetElementsData() const;
  std::shared_ptr<PackageUsage> GetUsage(const std::string& bundleName) const;
  // Returns the live state shared with the worker, not a snapshot: its fields change as operations
  // proceed, and writing to it would bypass MarkWork and the usage records. Unlike the name lists,
  // it does not check initialized_.
  AssetBundleStatePtr GetState(const std::string& bundleName) const { return dataHolder_.GetBundle(bundleName); }

  // ---- operator callbacks ----
  void OnManifestInitializationStarted();
  void OnManifestInitCompleted();
  void OnManifestInitFailed(RYDownloader::ErrorReason reason = RYDownloader::ErrorReason::NetworkError);
  void OnOperatorDownloadCompleted(const std::string& bundleName);
  void OnOperatorDownloadFailed(const std::string& bundleName, RYDownloader::ErrorReason reason);
  void OnOperatorDownloadAborted(const std::string& bundleName);
  void OnOperatorLoadManagedAssetBundleCompleted(const std::string& bundleName,
                                                 std::vector<std::shared_ptr<engine::BundleAsset>> assets);
  void OnOperatorLoadSceneAssetBundleCompleted(const std::string& bundleName, std::vector<std::string> scenePaths);
  void OnOperatorLoadUnmanagedAssetBundleCompleted(const std::string& bundleName,
                                                   std::shared_ptr<engine::AssetBundle> bundle);
  void OnOperatorLoadAssetBundleFailed(const std::string& bundleName);
  void OnOperatorLoadAssetBundleAborted(const std::string& bundleName);
  void OnOperatorUnloadAssetBundleCompleted(const std::string& bundleName);
  void OnOperatorUnloadAssetBundleFailed(const std::string& bundleName);
  void OnOperatorUnloadAssetBundleAborted(const std::string& bundleName);
  void OnOperatorClearAssetBundleCompleted(const std::string& bundleName);
  void OnOperatorClearAssetBundleFailed(const std::string& bundleName);

 private:
  using Exclusions = std::vector<const AssetBundleState*>;

  // The only way work is given: an idle manager's Update comes back with it.
  void MarkWork();

  // Callers dereference the result without a null check, so a state may enter dataHolder_ only
  // together with its usage. DeclareBundle is where the pair is made.
  PackageUsage* UsageOf(const AssetBundleState* state) const;
  template <class F>
  void ForDeclared(const F& action);
  void RefreshAssetBundleState(const AssetBundleStatePtr& state);
  void ClearErrorsForAllDependencies(const std::string& bundleName, Operation operation);
  static void ClearLoadErrors(AssetBundleState& state);
  static void ClearStoreErrors(AssetBundleState& state);

  // ---- the per-frame machine ----
  CandidateEvaluationResult EvaluateNextOperation(Operation operation, const AssetBundleStatePtr& desiredCandidate);
  AssetBundleStatePtr ComputeElectedCandidate(Operation operation, const Exclusions& exclusions) const;
  bool EvaluateCandidate(const AssetBundleState& state, Operation operation, const Exclusions& exclusions) const;
  bool EvaluateCandidateFeasibility(const AssetBundleState& dependency, Operation operation,
                                    const Exclusions& exclusions) const;
  bool IsBetter(const AssetBundleState& candidate, const AssetBundleState& best, Operation operation) const;
  const BundlePriority& VisiblePriority(const AssetBundleState& state) const;
  void ExecuteOperation();
  bool MatchesOperation(const std::string& bundleName, const char* prefix);

  // ---- dependants ----
  void AddRamUsageToDependencies(const AssetBundleStatePtr& state);
  void AddCacheUsageToDependencies(const AssetBundleStatePtr& state);
  void RemoveRamUsageFromDependencies(const AssetBundleStatePtr& state, bool propagateToNotLoadedDependencies,
                                      int32_t depth = 0);
  void RemoveCacheUsageFromDependencies(const AssetBundleStatePtr& state);
  // The recursive half of the public overload. The visited list is shared by the whole descent and
  // holds the names already handled, which is what ends it on a cyclic graph.
  void RequestClearBundle(const std::string& bundleName, bool clearAllDependentBundle, std::vector<std::string>& visited);

  // ---- announcements ----
  void StoreLoaded(const std::string& bundleName, std::shared_ptr<AssetBundleLoadedData> loaded, bool managed,
                   const char* prefix);
  void AnnounceLoaded(const AssetBundleStatePtr& state);
  void AnnounceLoadAbandoned(const AssetBundleStatePtr& state);
  void AnnounceDownloadFailed(const AssetBundleStatePtr& state);
  void PropagateStoringCompromisedStateToLoadingState(const AssetBundleStatePtr& state);
  void EvaluateUnloadState(const AssetBundleStatePtr& state, bool clearPropagatedDependenciesIfNeeded);
  void RegisterUnloaded(const AssetBundleStatePtr& state);
  // Lowers the flag and leaves the candidate and its priority in place. CurrentPriorityLayer
  // relies on that: while there is still something to do, it can report the layer of the last
  // candidate between two operations.
  void EndOperation() { ongoingOperation_.ongoing = false; }
  void LogError(const std::string& text) const;

  RYAssetBundlesManager* myManager_ = nullptr;
  bool setupDone_ = false;
  bool initialized_ = false;
  // Separates two phases of declaration: before it is set DeclareBundle merely records the bundle,
  // afterwards it also refreshes the new state and wakes the worker.
  bool manifestReady_ = false;
  // While set, the worker counts as working and reports the High layer, even when no bundle
  // operation exists yet.
  bool isInitializingManifests_ = false;
  std::shared_ptr<CategoryDefinitionData> categoryData_;
  std::string identifierName_;
  // Together with autoLoad_, the wishes a bundle starts with when it is declared in its own right.
  // Dependency-only bundles start with neither. Changing the pair later goes through
  // ConfigureAutomaticOperations, which also re-applies it to known bundles.
  bool autoDownload_ = false;
  bool autoLoad_ = false;
  // SetRamHandlingCriteria ignores null, so a criteria object once in place can be replaced but
  // not removed by that call.
  std::shared_ptr<RAMHandlingCriteria> ramHandlingCriteria_;
  SetupWebOperationCriteria setupWebOperationCriteria_;
  BundleDataHolder dataHolder_;
  WorkerOngoingOperation ongoingOperation_;
  std::string refreshCacheBundle_;
  // Owns the usages, keyed by bundle name. Requests look up here with at(), which throws for an
  // unknown name, so they first ask dataHolder_ whether the bundle exists.
  std::map<std::string, std::shared_ptr<PackageUsage>> packageUsages_;
  // A second index onto the same usages, by state address, for loops that already hold the state
  // and need no string lookup. Its pointers own nothing: an entry is valid only while
  // packageUsages_ keeps the usage and dataHolder_ keeps the state, so the containers must be
  // filled and emptied together.
  std::unordered_map<const AssetBundleState*, PackageUsage*> usageByState_;
  // One list per listener interface, and a single object may sit in several of them. The pointers
  // are raw and not owned, so a listener has to be removed before it is destroyed.
  std::vector<IBundleCacheStateListener*> cacheStateListeners_;
  std::vector<ILoadBundleErrorListener*> loadBundleErrorListeners_;
  std::vector<ILoadManagedContentBundleListener*> loadManagedBundleListeners_;
  std::vector<ILoadSceneBundleListener*> loadSceneBundleListeners_;
  std::vector<ILoadUnmanagedBundleListener*> loadUnmanagedBundleListeners_;
  std::vector<IUnloadBundleListener*> unloadBundleListeners_;
  // Means that work is outstanding, not that it is running; the running part is
  // ongoingOperation_.ongoing. IsWorking accepts either.
  bool hasSomethingToDo_ = false;
  int32_t setupWebOperationAttempt_ = 0;
  float setupWebOperationStartTime_ = 0.0f;
  bool onDemandUnloadEnabled_ = false;
  // Has meaning only together with onDemandUnloadEnabled_: it marks the permission as given for
  // one round. EnableOnDemandUnloads resets it, whichever value it is given.
  bool onDemandUnloadDisableWhenFinished_ = false;
  // Far in the past: the first bundle with errors is not held back.
  float lastOperationWithErrorsDoneAt_ = -1.0e9f;
  bool debugCanWork_ = true;
  bool debugWorkThisFrame_ = false;
  float lastFreeMemoryOperationTime_ = -1.0f;
};

}  // namespace Quillon::RYAssetBundles::Internal
