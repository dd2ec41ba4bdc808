/*
 * Gives features one component through which they name the asset bundles of a category, state what
 * they want done with them and read back how far that has got. Setup ties the manager to a
 * category path, declarations then make bundle names known, and the disk and RAM calls record
 * wishes against those names. The worker, owned here, carries the wishes out over later frames,
 * and its results return through the virtual hooks, the listeners and the requestors. Loads are
 * held per requestor, so a bundle requested twice stays in RAM until both have withdrawn. The
 * queries can be called at any time, also before the manifest has arrived.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/AssetBundleUsageContainer.h"
#include "downloads/RYAssetBundles/BundleFilters.h"
#include "downloads/RYAssetBundles/CategoryDefinitionData.h"
#include "downloads/RYAssetBundles/DefaultBehaviours.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "downloads/RYAssetBundles/PriorityLayer.h"
#include "downloads/RYAssetBundles/RYAssetBundlesCategoryDefinition.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "downloads/RYAssetBundles/SetupWebOperationCriteria.h"
#include "downloads/RYAssetBundles/TestEmulationParameters.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace Quillon::RYAssetBundles {

namespace Internal {
// Incomplete in this header, which is enough for the owning pointer and the reference below. It is
// also why the destructor is defined out of line: deleting the worker needs the full type.
class RYAssetBundlesWorker;
}

// The face of one category of asset bundles: features declare the bundles they care about, say
// which go to the disk cache and which stay in RAM for whom, and hear of every outcome through the
// hooks below (for subclasses) and through listeners. The worker keeps the per-bundle states.
class RYAssetBundlesManager : public engine::MonoBehaviour {
 public:
  RYAssetBundlesManager();
  ~RYAssetBundlesManager() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  virtual void ApplicationOnLowMemory();

  // Hooks the worker calls; empty here.
  virtual void OnManifestInitializationStarted() {}
  virtual void OnManifestInitializationCompleted() {}
  virtual void OnManifestInitializationFailed() {}
  // Runs before the listeners hear of the same download.
  virtual void OnNewBundleDownloadSucceeded(const std::string& /*bundleName*/) {}
  virtual void OnNewBundleDownloadFailed(const std::string& /*bundleName*/) {}
  // Runs first on a load; the requestors follow in the order they asked, then the listeners.
  virtual void OnBundleLoadInRamSucceeded(const std::string& /*bundleName*/) {}
  virtual void OnBundleLoadInRamFailed(const std::string& /*bundleName*/) {}
  virtual void OnBundleUnloadFromRam(const std::string& /*bundleName*/) {}
  // Also raised when the remaining work was given up, so it does not mean that every wish was
  // fulfilled.
  virtual void OnCurrentWorkDone() {}

  // ---- set-up and control ----
  void Setup(const std::string& categoryPath);
  // Calling Setup again on a live manager starts over: bundles have to be declared again, and
  // holds placed before are gone.
  void Setup(const std::string& categoryPath, const DefaultBehaviours& newDefaultBehaviours);
  void Setup(const std::string& categoryPath, const SetupWebOperationCriteria& criteria);
  void Setup(const std::string& categoryPath, const DefaultBehaviours& newDefaultBehaviours,
             const SetupWebOperationCriteria& criteria);
  void ConfigureDefaultBehaviours(const DefaultBehaviours* newDefaultBehaviours);
  // Pausing stops the manager from driving its worker, yet the manifest can still complete, so
  // IsReady may turn true during a pause.
  void SetPause(bool value);
  bool IsPaused() const { return pause_; }
  // A listener registered twice is filed once. The pointer is plain, so the listener stays the
  // caller's and has to live until it is removed or the manager is gone.
  void AddListener(IRYAssetBundlesListener* listener);
  void RemoveListener(IRYAssetBundlesListener* listener);
  void ForceToWork();
  void CanWork();
  bool GetDebugCanWork() const { return debugAutoWork_; }
  void SetDebugCanWork(bool value);
  void EnableOnDemandUnloads(bool value);
  void EnableUnloadsOnDemandOnce();
  void ResetCurrentDownload();

  // ---- declarations ----
  // Trims white space of any kind from both ends.
  void DeclareBundle(const std::string& bundleName, bool managed);
  // Names as given, untrimmed.
  void DeclareBundles(const std::vector<std::string>& bundleNames, bool managed);

  // The short forms only fill in arguments of the five-argument one: grade -1, and both flags
  // false unless given.
  void SetBundlePriority(const std::string& bundleName, PriorityLayer layer) { SetBundlePriority(bundleName, layer, -1, false, false); }
  void SetBundlePriority(const std::string& bundleName, PriorityLayer layer, int32_t grade) { SetBundlePriority(bundleName, layer, grade, false, false); }
  // Calls with four arguments resolve here, whatever the type of the third. An int there converts
  // to promoteOnly, so (name, layer, 3, true) means promoteOnly true and grade -1; to combine a
  // grade with a flag, pass all five.
  void SetBundlePriority(const std::string& bundleName, PriorityLayer layer, bool promoteOnly, bool silentDeclare) {
    SetBundlePriority(bundleName, layer, -1, promoteOnly, silentDeclare);
  }
  void SetBundlePriority(const std::string& bundleName, PriorityLayer layer, int32_t grade, bool promoteOnly,
                         bool silentDeclare);
  // The first undeclared name (not declared silently) ends the call.
  void SetBundlesPriority(const std::vector<std::string>& bundleNames, PriorityLayer layer, int32_t grade = -1,
                          bool promoteOnly = false, bool silentDeclare = false);
  void SetAllBundlesPriority(PriorityLayer layer) { SetAllBundlesPriority(layer, -1, false); }
  void SetAllBundlesPriority(PriorityLayer layer, int32_t grade, bool promoteOnly);
  // A name found in both lists ends up High.
  void SetBundlePriorityLists(const std::vector<std::string>& highPriorityBundles,
                              const std::vector<std::string>& standardPriorityBundles);

  // ---- disk ----
  void SetBundleAsDownloadable(const std::string& bundleName, bool downloadable);
  void SetBundlesAsDownloadable(const std::vector<std::string>& bundleNames, bool downloadable);
  void SetAllBundlesAsDownloadable(bool downloadable);
  void RequestClearBundle(const std::string& bundleName, bool clearAllDependentBundle);
  void RequestClearBundles(const std::vector<std::string>& bundleNames, bool clearAllDependentBundle = false);
  void RequestClearAllBundles();

  // ---- RAM ----
  void SetLoadBundleByDefault(const std::string& bundleName, bool shouldBeLoaded);
  void SetLoadBundlesByDefault(const std::vector<std::string>& bundleNames, bool shouldBeLoaded);
  void SetLoadAllBundlesByDefault(bool shouldBeLoaded);
  // Holds count per requestor, not per call: repeating a request changes nothing and calls nobody.
  // If the bundle is already in RAM, a new requestor is called back before this returns.
  void RequestLoadBundle(const std::string& bundleName, IBundleRequestor* requestor);
  void RequestLoadBundles(const std::vector<std::string>& bundleNames, IBundleRequestor* requestor);
  void RequestLoadAllBundles(IBundleRequestor* requestor);
  // Withdraws the hold of this requestor alone. When the last hold goes, the unload is announced
  // during this very call, while the actual unloading may finish later.
  void RequestUnloadBundle(const std::string& bundleName, IBundleRequestor* requestor);
  void RequestUnloadBundles(const std::vector<std::string>& bundleNames, IBundleRequestor* requestor);
  void RequestUnloadAllBundles(IBundleRequestor* requestor);
  void RequestForcedUnloadBundle(const std::string& bundleName);
  void RequestForcedUnloadBundles(const std::vector<std::string>& bundleNames);
  void RequestForcedUnloadAllBundles();
  // Routines for the caller to start; they end once the bundles are loaded or abandoned, or when
  // this manager goes. Stopped early, they still withdraw their own holds.
  engine::Routine RequestAndWaitForLoadBundle(std::string bundleName, IBundleRequestor* requestor,
                                              bool canTriggerDownloadIfNeeded);
  // The names come by value because the routine runs on over later frames and needs its own copy;
  // a reference to a caller's temporary would dangle. The requestor stays a plain pointer and has
  // to outlive its hold.
  engine::Routine RequestAndWaitForLoadBundles(std::vector<std::string> bundleNames, IBundleRequestor* requestor,
                                               bool canTriggerDownloadIfNeeded);

  // ---- queries ----
  std::vector<std::string> GetDeclaredBundles() const;
  std::vector<std::string> GetCachedBundles() const;
  std::vector<std::string> GetInRamBundles() const;
  bool BundleExists(const std::string& bundleName) const;
  bool IsBundleInRam(const std::string& bundleName) const;
  // An empty list gives false, not the true one might expect of "all".
  bool AreAllBundlesInRam(const std::vector<std::string>& bundleNames) const;
  bool IsBundleInCache(const std::string& bundleName) const;
  bool AreAllBundlesInCache(const std::vector<std::string>& bundleNames) const;
  std::optional<std::vector<std::string>> GetBundleDependencies(const std::string& bundleName, bool directOnly) const;
  std::shared_ptr<AssetBundleLoadedData> GetBundleLoadedData(const std::string& bundleName) const;
  std::optional<std::vector<std::shared_ptr<engine::BundleAsset>>> GetManagedBundleContentLoadedData(
      const std::string& bundleName) const;
  // No value for a bundle that holds ordinary assets instead of scenes.
  std::optional<std::vector<std::string>> GetSceneBundleLoadedData(const std::string& bundleName) const;
  // Null for a bundle declared as managed, even when it is in RAM.
  std::shared_ptr<engine::AssetBundle> GetUnmanagedBundleReference(const std::string& bundleName) const;
  float GetDownloadProgress(const std::string& bundleName) const;
  float GetLoadProgress(const std::string& bundleName) const;
  float GetUnloadProgress(const std::string& bundleName) const;
  float GetDeleteProgress(const std::string& bundleName) const;
  // Over every declared bundle, or over the named ones.
  float GetDownloadProgress() const;
  float GetLoadProgress() const;
  float GetDownloadProgress(const std::vector<std::string>& bundleNames) const;
  float GetLoadProgress(const std::vector<std::string>& bundleNames) const;
  float GetUnloadProgress(const std::vector<std::string>& bundleNames) const;
  float GetDeleteProgress(const std::vector<std::string>& bundleNames) const;
  bool IsWorking() const;
  bool IsReady() const;
  PriorityLayer GetCurrentPriorityLayer() const;
  PriorityLayer GetMaxPriorityLayer() const;
  std::vector<std::string> GetBundlesByPriority(PriorityLayer layer) const;
  // No list, rather than an empty one, when nothing passes.
  std::optional<std::vector<std::string>> GetFilteredBundles(BundleStateFilter stateFilters,
                                                             BundleDeclarationFilter declarationFlags,
                                                             std::optional<PriorityLayer> layer = std::nullopt) const;
  // True once a download has been given up, not after the first small failures. Setting the bundle
  // as downloadable again clears it.
  bool HasCompromisedDownloads() const;
  bool HasCompromisedLoads() const;
  int32_t GetNumberOfElementsData() const;
  std::vector<AssetBundleUsageContainer> GetElementsData() const;

  // ---- properties ----
  const std::string& IdentifierName() const { return identifierName; }
  CategoryDefinitionData* Category() const;
  float EmulatedDiskDelay() const;
  float EmulatedNetworkDelay() const;
  int32_t ImportanceLevel() const { return importanceLevel_; }
  void SetImportanceLevel(int32_t value) { importanceLevel_ = value; }
  bool IsInitialized() const { return isInitialized_; }
  // The reference is only good for as long as this manager lives, since the manager owns the
  // worker.
  Internal::RYAssetBundlesWorker& Worker() { return *myWorker_; }

  // Editor data.
  std::string identifierName;
  // Shared: managers set up on the same category point to one definition object and become
  // children of its transform.
  RYAssetBundlesCategoryDefinition* category = nullptr;
  bool isStatic = false;
  int32_t defaultImportanceLevel = 0;
  DefaultBehaviours defaultBehaviours;
  TestEmulationParameters testEmulationParameters;

 private:
  class CallbackHold;
  void SetupInternal(const std::string& categoryPath, const DefaultBehaviours& behaviours,
                     const SetupWebOperationCriteria* criteria);

  int32_t importanceLevel_ = 0;
  // Sole owner, so the worker goes when the manager does. Routines still waiting on another host
  // must therefore notice that the manager has gone.
  std::unique_ptr<Internal::RYAssetBundlesWorker> myWorker_;
  bool debugAutoWork_ = true;
  bool pause_ = false;
  bool isInitialized_ = false;
  DefaultBehaviours currentDefaultBehaviours_;
  engine::EventToken lowMemoryToken_ = 0;
};

}  // namespace Quillon::RYAssetBundles
