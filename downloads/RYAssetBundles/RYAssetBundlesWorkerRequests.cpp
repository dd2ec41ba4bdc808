// The worker's requests and queries: declarations, priorities, disk and RAM wishes, listeners,
// progress. They change the demand the per-frame machine serves; none starts an operation, some
// abort one that the new demand contradicts.

#include <algorithm>

#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"
#include "downloads/RYAssetBundles/RYAssetBundlesPathSafety.h"
#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"

namespace Quillon::RYAssetBundles::Internal {

namespace {
// The cast decides membership: an object that does not implement L is passed over silently, so
// AddListener can offer the same pointer to each list. The search keeps a listener that registers
// twice from being told twice.
template <class L>
void AddOnce(std::vector<L*>& list, IRYAssetBundlesListener* listener) {
  if (auto* typed = dynamic_cast<L*>(listener)) {
    if (std::find(list.begin(), list.end(), typed) == list.end()) list.push_back(typed);
  }
}
// Uses the same cast as AddOnce, because with multiple inheritance the L pointer can differ from
// the listener pointer and only the typed one matches what was stored. Removing an absent listener
// changes nothing.
template <class L>
void RemoveFrom(std::vector<L*>& list, IRYAssetBundlesListener* listener) {
  if (auto* typed = dynamic_cast<L*>(listener)) list.erase(std::remove(list.begin(), list.end(), typed), list.end());
}
// Null when there is no operator. Callers then skip the abort or the progress query, while the
// change of demand they came for still takes place.
RYAssetBundlesOperator* ExistingOperator() {
  return RYAssetBundlesOperator::Exists() ? RYAssetBundlesOperator::Instance() : nullptr;
}
}  // namespace

// ---- listeners and automatic behaviour ----

void RYAssetBundlesWorker::AddListener(IRYAssetBundlesListener* listener) {
  if (listener == nullptr) return;
  AddOnce(cacheStateListeners_, listener);
  AddOnce(loadBundleErrorListeners_, listener);
  AddOnce(loadManagedBundleListeners_, listener);
  AddOnce(loadSceneBundleListeners_, listener);
  AddOnce(loadUnmanagedBundleListeners_, listener);
  AddOnce(unloadBundleListeners_, listener);
}

void RYAssetBundlesWorker::RemoveListener(IRYAssetBundlesListener* listener) {
  if (listener == nullptr) return;
  RemoveFrom(cacheStateListeners_, listener);
  RemoveFrom(loadBundleErrorListeners_, listener);
  RemoveFrom(loadManagedBundleListeners_, listener);
  RemoveFrom(loadSceneBundleListeners_, listener);
  RemoveFrom(loadUnmanagedBundleListeners_, listener);
  RemoveFrom(unloadBundleListeners_, listener);
}

// Before initialization this only stores the pair for later declarations. It does not wake the
// worker; ConfigureDefaultBehaviours does that after its own call to it.
void RYAssetBundlesWorker::ConfigureAutomaticOperations(bool autoDownload, bool autoLoad) {
  autoDownload_ = autoDownload;
  autoLoad_ = autoLoad;
  if (!initialized_) return;
  for (const auto& state : dataHolder_.GetAllBundles()) {
    // Dependency-only bundles are left out so that they stay wanted through the bundles needing
    // them. Giving them the automatic wishes would make each of them wanted in its own right.
    if (!state->dependencyOnly) UsageOf(state.get())->ReSetup(autoDownload, autoLoad);
  }
}

void RYAssetBundlesWorker::SetRamHandlingCriteria(std::shared_ptr<RAMHandlingCriteria> criteria) {
  // Null means keep the present criteria, which lets ConfigureDefaultBehaviours be called just to
  // change the two automatic flags.
  if (criteria) ramHandlingCriteria_ = std::move(criteria);
}

void RYAssetBundlesWorker::ConfigureDefaultBehaviours(bool autoDownload, bool autoLoad,
                                                      std::shared_ptr<RAMHandlingCriteria> criteria) {
  ConfigureAutomaticOperations(autoDownload, autoLoad);
  SetRamHandlingCriteria(std::move(criteria));
  MarkWork();
}

void RYAssetBundlesWorker::EnableOnDemandUnloads(bool value) {
  onDemandUnloadEnabled_ = value;
  // Cleared for both values: a lasting permission must not be ended by an earlier one-time
  // request, and a withdrawn one must leave no leftover behind. Switching off does not wake the
  // worker, since it creates no work.
  onDemandUnloadDisableWhenFinished_ = false;
  if (value) MarkWork();
}

void RYAssetBundlesWorker::EnableUnloadsOnDemandOnce() {
  MarkWork();
  onDemandUnloadEnabled_ = true;
  // This flag is the only difference in state from EnableOnDemandUnloads(true): it marks the
  // permission as one to be withdrawn when the unloads are finished.
  onDemandUnloadDisableWhenFinished_ = true;
}

void RYAssetBundlesWorker::ResetCurrentDownload() {
  // The check also protects the next line, which dereferences operationalCandidate: the candidate
  // is relied on only while an operation is ongoing.
  if (!ongoingOperation_.ongoing || ongoingOperation_.operation != Operation::Download) return;
  // Only the transfer is aborted. The wish to download stays in the bundle's usage, so the bundle
  // can be elected again.
  if (auto* op = ExistingOperator()) op->AbortOnGoingDownload(CategoryName(), ongoingOperation_.operationalCandidate->bundleName);
}

// ---- declarations ----

bool RYAssetBundlesWorker::DeclareBundle(const std::string& bundleName, bool managed, bool dependencyOnly) {
  // True is returned only when a new bundle was added. A repeated declaration gives false although
  // it may have upgraded the known bundle, so false is not proof of failure.
  if (!initialized_ || bundleName.empty()) return false;
  if (auto existing = dataHolder_.GetBundle(bundleName)) {
    // Flags move one way only. A bundle first found as a dependency is unmanaged and
    // dependencyOnly; DeclareBundle(name, true) then makes it managed and declared, and a later
    // DeclareMissingDependencies naming it cannot turn that back.
    if (managed && !existing->managed) {
      existing->managed = true;
      MarkWork();
    }
    if (existing->dependencyOnly && !dependencyOnly) {
      existing->dependencyOnly = false;
      // The usage was built with both automatic wishes off. Now that the bundle is declared in its
      // own right it gets the worker's current ones, as a new declaration would.
      UsageOf(existing.get())->ReSetup(autoDownload_, autoLoad_);
      MarkWork();
    }
    return false;
  }
  // Tested before anything is built, so a refused name enters neither the data holder nor the
  // usage maps.
  if (!RYAssetBundlesPathSafety::IsSafeRelativeName(bundleName)) {
    LogError("refusing bundle name '" + bundleName + "': it would leave the cache folder");
    return false;
  }
  auto state = std::make_shared<AssetBundleState>(bundleName, managed, dependencyOnly);
  // Leaves before the usage maps are touched, so a state the holder did not take never gets a
  // usage.
  if (!dataHolder_.AddBundle(state)) return false;
  auto usage = dependencyOnly ? std::make_shared<PackageUsage>(state, false, false)
                              : std::make_shared<PackageUsage>(state, autoDownload_, autoLoad_);
  // Has to precede the move below, after which the local usage is null. The move hands over
  // ownership but leaves the object at the same address, so the raw pointer stays good.
  usageByState_[state.get()] = usage.get();
  packageUsages_[bundleName] = std::move(usage);
  if (manifestReady_) {
    RefreshAssetBundleState(state);
    MarkWork();
  }
  return true;
}

void RYAssetBundlesWorker::DeclareMissingDependencies(const std::vector<std::string>& dependencyNames) {
  for (const auto& name : dependencyNames) {
    // Declared as unmanaged and dependency-only, so the new bundle has no wishes of its own and
    // waits for a bundle that needs it.
    if (!dataHolder_.BundleExists(name)) DeclareBundle(name, false, true);
  }
}

bool RYAssetBundlesWorker::SetBundlePriority(const std::string& bundleName, PriorityLayer layer, int32_t grade,
                                             bool promoteOnly, bool silentDeclare) {
  if (!initialized_) return false;
  if (!dataHolder_.BundleExists(bundleName)) {
    // With silentDeclare an unknown bundle is declared as managed and with the automatic wishes,
    // so setting a priority can also create demand. An empty or unsafe name still ends in false.
    if (!silentDeclare || !DeclareBundle(bundleName, true)) return false;
  }
  // Looked up only now because the state may have been created just above. Changing a priority
  // does not wake the worker.
  dataHolder_.GetBundle(bundleName)->priority.Set(layer, grade, promoteOnly);
  return true;
}

void RYAssetBundlesWorker::SetAllBundlesPriority(PriorityLayer layer, int32_t grade, bool promoteOnly) {
  ForDeclared([&](const AssetBundleStatePtr& state) { state->priority.Set(layer, grade, promoteOnly); });
}

void RYAssetBundlesWorker::SetBundlePriorityLists(const std::vector<std::string>& high,
                                                  const std::vector<std::string>& standard) {
  if (!initialized_) return;
  // Must come first and must not be promote-only: otherwise a bundle ranked High by an earlier
  // call would keep that rank although it is in neither list now.
  ForDeclared([](const AssetBundleStatePtr& state) { state->priority.Set(PriorityLayer::Low, -1, false); });
  for (const auto& name : standard) {
    if (auto state = dataHolder_.GetBundle(name)) state->priority.Set(PriorityLayer::Standard, -1, true);
  }
  // Runs after the standard list, so a name in both ends up High: Low from the reset, Standard
  // from the loop above, then High here. Unknown names are skipped, not declared.
  for (const auto& name : high) {
    if (auto state = dataHolder_.GetBundle(name)) state->priority.Set(PriorityLayer::High, -1, true);
  }
}

template <class F>
void RYAssetBundlesWorker::ForDeclared(const F& action) {
  if (!initialized_) return;
  // A copy on purpose: the action may call a requestor, and that code may declare bundles. The
  // loop then still runs over a stable list whose shared pointers keep the states alive.
  // Dependency-only bundles are visited too.
  const auto all = dataHolder_.GetAllBundles();
  for (const auto& state : all) action(state);
}

// ---- error points ----

void RYAssetBundlesWorker::ClearStoreErrors(AssetBundleState& state) {
  state.storingErrors.ClearErrorPoints();
  // The flag says that the loading side was given up because storing failed. Once the cause is
  // cleared its consequence must go too, or the bundle could be downloaded but never tried for
  // loading. Loading errors that arose on their own, with the flag unset, are kept.
  if (state.loadingCompromizedBecauseOfStoring) {
    state.loadingCompromizedBecauseOfStoring = false;
    state.loadingErrors.ClearErrorPoints();
    state.cacheRefreshErrors.ClearErrorPoints();
  }
}

void RYAssetBundlesWorker::ClearLoadErrors(AssetBundleState& state) {
  state.loadingErrors.ClearErrorPoints();
  state.cacheRefreshErrors.ClearErrorPoints();
  // The mirror case: when storing errors are what blocked the load, clearing the loading side
  // alone would not help, as the bundle still could not be fetched. Without the flag the storing
  // errors stay.
  if (state.loadingCompromizedBecauseOfStoring) {
    state.loadingCompromizedBecauseOfStoring = false;
    state.storingErrors.ClearErrorPoints();
  }
}

// The dependencies are included because one abandoned dependency is enough to hold back the bundle
// that needs it. Load selects the loading counters; any other operation selects the storing ones.
void RYAssetBundlesWorker::ClearErrorsForAllDependencies(const std::string& bundleName, Operation operation) {
  const auto clear = [operation](AssetBundleState& state) {
    if (operation == Operation::Load) {
      ClearLoadErrors(state);
    } else {
      ClearStoreErrors(state);
    }
  };
  if (auto state = dataHolder_.GetBundle(bundleName)) clear(*state);
  // Without a dependency list only the bundle itself is cleared.
  if (auto all = dataHolder_.GetAllDependencies(bundleName)) {
    for (const auto& dependency : *all) clear(*dependency);
  }
}

// ---- disk ----

void RYAssetBundlesWorker::SetBundleAsDownloadable(const std::string& bundleName, bool downloadable) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  if (downloadable) {
    ClearErrorsForAllDependencies(bundleName, Operation::Download);
  } else if (auto* op = ExistingOperator(); op && op->IsDownloadingBundle(CategoryName(), bundleName)) {
    // Reached only when the transfer in progress belongs to this very bundle, so withdrawing one
    // wish does not disturb the download of another.
    op->AbortOnGoingDownload(CategoryName(), bundleName);
  }
  // Cleared points make an abandoned bundle a candidate again: that is work too, even when the
  // wish was already there.
  if (packageUsages_.at(bundleName)->SetShouldBeDownloaded(downloadable) || downloadable) MarkWork();
}

void RYAssetBundlesWorker::SetAllBundlesAsDownloadable(bool downloadable) {
  ForDeclared([&](const AssetBundleStatePtr& state) {
    if (downloadable) {
      // Each state clears just its own points. The loop visits every known bundle, so walking the
      // dependencies as SetBundleAsDownloadable does would repeat the same work.
      ClearStoreErrors(*state);
    } else if (auto* op = ExistingOperator(); op && op->IsDownloadingBundle(CategoryName(), state->bundleName)) {
      op->AbortOnGoingDownload(CategoryName(), state->bundleName);
    }
    // The setter has to stay on the left of the ||. The other way round, short-circuiting would
    // skip it whenever downloadable is true and the wish would not be stored.
    if (UsageOf(state.get())->SetShouldBeDownloaded(downloadable) || downloadable) MarkWork();
  });
}

void RYAssetBundlesWorker::RequestClearBundle(const std::string& bundleName, bool clearAllDependentBundle) {
  std::vector<std::string> visited;
  RequestClearBundle(bundleName, clearAllDependentBundle, visited);
}

void RYAssetBundlesWorker::RequestClearBundle(const std::string& bundleName, bool clearAllDependentBundle,
                                              std::vector<std::string>& visited) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  // The graph comes from the server's manifest: a cycle in it must not recurse for ever.
  if (std::find(visited.begin(), visited.end(), bundleName) != visited.end()) return;
  // Recorded before descending. If A and B depend on each other, clearing A visits B, B asks for A
  // again, and that call finds A here and returns.
  visited.push_back(bundleName);
  auto usage = packageUsages_.at(bundleName);
  if (clearAllDependentBundle) {
    // Copied before the descent, so the loop does not depend on the usage's own list staying
    // unchanged. Dependants are marked before the bundle they rely on.
    const auto dependants = usage->GetCacheDependentBundles();
    for (const auto& dependant : dependants) RequestClearBundle(dependant->bundleName, true, visited);
  }
  // Both wishes change together: if the bundle were only marked for deletion, the remaining
  // download wish would ask for it again as soon as it was gone.
  usage->SetShouldBeDownloaded(false);
  usage->SetShouldBeDeleted(true);
  if (auto* op = ExistingOperator(); op && op->IsDownloadingBundle(CategoryName(), bundleName)) {
    op->AbortOnGoingDownload(CategoryName(), bundleName);
  }
  MarkWork();
}

void RYAssetBundlesWorker::RequestClearAllBundles() {
  // The flag can be false because the loop reaches the dependants by itself.
  ForDeclared([&](const AssetBundleStatePtr& state) { RequestClearBundle(state->bundleName, false); });
}

// ---- RAM ----

void RYAssetBundlesWorker::SetLoadBundleByDefault(const std::string& bundleName, bool shouldBeLoaded) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  if (shouldBeLoaded) ClearErrorsForAllDependencies(bundleName, Operation::Load);
  packageUsages_.at(bundleName)->SetShouldBeInRamByDefault(shouldBeLoaded);
  // Has to follow the withdrawal of the wish, so that the evaluation sees the demand as it is now.
  if (!shouldBeLoaded) EvaluateUnloadState(dataHolder_.GetBundle(bundleName), true);
  MarkWork();
}

void RYAssetBundlesWorker::SetLoadAllBundlesByDefault(bool shouldBeLoaded) {
  ForDeclared([&](const AssetBundleStatePtr& state) { SetLoadBundleByDefault(state->bundleName, shouldBeLoaded); });
}

void RYAssetBundlesWorker::RequestLoadBundle(const std::string& bundleName, IBundleRequestor* requestor) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  ClearErrorsForAllDependencies(bundleName, Operation::Load);
  const auto state = dataHolder_.GetBundle(bundleName);
  // A requestor that AddRequestor turns down gets neither the abort nor the callback, but the
  // errors are cleared and the worker is woken all the same.
  if (requestor != nullptr && packageUsages_.at(bundleName)->AddRequestor(requestor)) {
    // The bundle is wanted again while it is on its way out, so the running unload is stopped
    // instead of being completed and followed by a fresh load.
    if (state->loadingState == LoadingState::Unloading) {
      if (auto* op = ExistingOperator()) op->AbortOnGoingUnload(CategoryName(), bundleName);
    } else if (state->loadingState == LoadingState::InRam) {
      // Called inside the request, since a bundle already in RAM has no load completion to come.
      // The requestor must therefore be ready before it asks. Only the bundle's own state is
      // tested here, not its dependencies.
      requestor->OnRequestedBundleLoaded(bundleName, state->loadedData);
    }
  }
  MarkWork();
}

void RYAssetBundlesWorker::RequestLoadAllBundles(IBundleRequestor* requestor) {
  ForDeclared([&](const AssetBundleStatePtr& state) {
    // Own errors only, as the loop gets to the dependencies in their turn.
    ClearLoadErrors(*state);
    if (requestor != nullptr && UsageOf(state.get())->AddRequestor(requestor)) {
      if (state->loadingState == LoadingState::Unloading) {
        if (auto* op = ExistingOperator()) op->AbortOnGoingUnload(CategoryName(), state->bundleName);
      } else if (state->loadingState == LoadingState::InRam) {
        requestor->OnRequestedBundleLoaded(state->bundleName, state->loadedData);
      }
    }
  });
  MarkWork();
}

void RYAssetBundlesWorker::RequestUnloadBundle(const std::string& bundleName, IBundleRequestor* requestor) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  packageUsages_.at(bundleName)->RemoveRequestor(requestor);
  EvaluateUnloadState(dataHolder_.GetBundle(bundleName), true);
  MarkWork();
}

void RYAssetBundlesWorker::RequestUnloadAllBundles(IBundleRequestor* requestor) {
  // Goes through the single request so that each bundle is evaluated for unloading after it loses
  // the requestor, which ForgetRequestor leaves out.
  ForDeclared([&](const AssetBundleStatePtr& state) { RequestUnloadBundle(state->bundleName, requestor); });
}

void RYAssetBundlesWorker::ForgetRequestor(IBundleRequestor* requestor) {
  // Walks the usages without checking initialized_; with no usages it does nothing.
  for (auto& [name, usage] : packageUsages_) usage->RemoveRequestor(requestor);
}

void RYAssetBundlesWorker::RequestForcedUnloadBundle(const std::string& bundleName) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  auto usage = packageUsages_.at(bundleName);
  usage->SetShouldBeInRamByDefault(false);
  // The default wish and the requestors are separate sources of demand, so both must be empty
  // before the evaluation below; either one left over could keep the bundle wanted.
  usage->ClearRequestors();
  EvaluateUnloadState(dataHolder_.GetBundle(bundleName), true);
  MarkWork();
}

void RYAssetBundlesWorker::RequestForcedUnloadAllBundles() {
  ForDeclared([&](const AssetBundleStatePtr& state) { RequestForcedUnloadBundle(state->bundleName); });
}

// ---- queries ----

std::vector<std::string> RYAssetBundlesWorker::GetDeclaredBundles() const {
  std::vector<std::string> names;
  if (!initialized_) return names;
  // Includes bundles known only as dependencies. GetFilteredBundles can tell the two kinds apart.
  for (const auto& state : dataHolder_.GetAllBundles()) names.push_back(state->bundleName);
  return names;
}

std::vector<std::string> RYAssetBundlesWorker::GetCachedBundles() const {
  std::vector<std::string> names;
  if (!initialized_) return names;
  for (const auto& state : dataHolder_.GetAllBundles()) {
    if (state->storingState == StoringState::InCache) names.push_back(state->bundleName);
  }
  return names;
}

std::vector<std::string> RYAssetBundlesWorker::GetInRamBundles() const {
  std::vector<std::string> names;
  if (!initialized_) return names;
  for (const auto& state : dataHolder_.GetAllBundles()) {
    if (state->loadingState == LoadingState::InRam) names.push_back(state->bundleName);
  }
  return names;
}

bool RYAssetBundlesWorker::BundleExists(const std::string& bundleName) const {
  return initialized_ && dataHolder_.BundleExists(bundleName);
}

bool RYAssetBundlesWorker::IsBundleInRam(const std::string& bundleName) const {
  const auto state = BundleExists(bundleName) ? dataHolder_.GetBundle(bundleName) : nullptr;
  if (!state || state->loadingState != LoadingState::InRam) return false;
  const auto all = dataHolder_.GetAllDependencies(bundleName);
  // In RAM here means usable: one dependency not yet loaded makes the answer false even though the
  // bundle itself is loaded. A missing dependency list counts as having none.
  return !all || std::all_of(all->begin(), all->end(), [](const auto& d) { return d->loadingState == LoadingState::InRam; });
}

bool RYAssetBundlesWorker::IsBundleInCache(const std::string& bundleName) const {
  const auto state = BundleExists(bundleName) ? dataHolder_.GetBundle(bundleName) : nullptr;
  if (!state || state->storingState != StoringState::InCache) return false;
  const auto all = dataHolder_.GetAllDependencies(bundleName);
  // Same rule on disk: a cached bundle with one dependency still to be downloaded is not reported
  // as cached.
  return !all || std::all_of(all->begin(), all->end(), [](const auto& d) { return d->storingState == StoringState::InCache; });
}

std::optional<std::vector<std::string>> RYAssetBundlesWorker::GetBundleDependencies(const std::string& bundleName,
                                                                                    bool directOnly) const {
  if (!BundleExists(bundleName)) return std::nullopt;
  return directOnly ? dataHolder_.GetDirectDependenciesString(bundleName) : dataHolder_.GetAllDependenciesString(bundleName);
}

std::shared_ptr<AssetBundleLoadedData> RYAssetBundlesWorker::GetBundleLoadedData(const std::string& bundleName) const {
  const auto state = initialized_ ? dataHolder_.GetBundle(bundleName) : nullptr;
  // A bundle in WaitForUnloading gives null as well, so data due to be unloaded is not handed out
  // afresh.
  if (!state || state->loadingState != LoadingState::InRam) return nullptr;
  return state->loadedData;
}

// The result is the plain mean of the bundles' scores, without regard to their size. For Download,
// one cached bundle, one halfway and one absent give (1 + 0.5 + 0) / 3 = 0.5.
float RYAssetBundlesWorker::GetOperationProgress(Operation operation, const std::vector<std::string>* bundleNames) const {
  if (!initialized_) return 0.0f;
  auto* op = ExistingOperator();
  const std::string& category = CategoryName();
  // One bundle's score: 1 when the operation is complete for it, the operator's progress while
  // it runs, else 0.
  const auto score = [&](const AssetBundleState& state) -> std::pair<float, bool> {
    switch (operation) {
      case Operation::Download:
        if (state.storingState == StoringState::InCache) return {1.0f, true};
        if (state.storingState == StoringState::Downloading && op) {
          return {op->GetOperationProgress(LowLevelOperationType::BundleDownload, category, state.bundleName), false};
        }
        return {0.0f, false};
      case Operation::Load:
        if (state.loadingState == LoadingState::InRam) return {1.0f, true};
        if (state.loadingState == LoadingState::Loading && op) {
          return {op->GetOperationProgress(LowLevelOperationType::BundleLoad, category, state.bundleName), false};
        }
        return {0.0f, false};
      case Operation::Unload:
        // A bundle that was never loaded counts as fully unloaded, while one in WaitForUnloading
        // scores 0 until its unload begins.
        if (state.loadingState == LoadingState::NotLoaded || state.loadingState == LoadingState::Undefined) return {1.0f, true};
        if (state.loadingState == LoadingState::Unloading && op) {
          return {op->GetOperationProgress(LowLevelOperationType::BundleUnload, category, state.bundleName), false};
        }
        return {0.0f, false};
      case Operation::Delete:
        if (state.storingState == StoringState::NotPresent) return {1.0f, true};
        // The operator is not asked about deletes, so a running one is shown as a fixed half.
        return {state.storingState == StoringState::Clearing ? 0.5f : 0.0f, false};
      // Has no progress of its own and falls through to the 0 below; naming it keeps the switch
      // complete over the operations.
      case Operation::ResolvePendingUnload: break;
    }
    return {0.0f, false};
  };
  float sum = 0.0f;
  int32_t counted = 0;
  int32_t complete = 0;
  const auto add = [&](const AssetBundleState& state) {
    const auto [value, done] = score(state);
    sum += value;
    ++counted;
    if (done) ++complete;
  };
  if (bundleNames == nullptr) {
    for (const auto& state : dataHolder_.GetAllBundles()) add(*state);
  } else {
    for (const auto& name : *bundleNames) {
      // Unknown names are left out of the divisor as well: one complete bundle plus one unknown
      // name gives 1, not 0.5. A name given twice counts twice.
      if (auto state = dataHolder_.GetBundle(name)) add(*state);
    }
  }
  // Prevents a division by zero when no bundle was counted, for example with an empty list or only
  // unknown names.
  if (counted == 0 || sum <= 0.0f) return 0.0f;
  // Completion is decided by counting the finished bundles, not by comparing the float sum.
  if (complete == counted) return 1.0f;
  return sum / static_cast<float>(counted);
}

float RYAssetBundlesWorker::GetDownloadProgress(const std::string& bundleName) const {
  return GetOperationProgress(Operation::Download, bundleName);
}
float RYAssetBundlesWorker::GetLoadProgress(const std::string& bundleName) const {
  return GetOperationProgress(Operation::Load, bundleName);
}
float RYAssetBundlesWorker::GetUnloadProgress(const std::string& bundleName) const {
  return GetOperationProgress(Operation::Unload, bundleName);
}
float RYAssetBundlesWorker::GetDeleteProgress(const std::string& bundleName) const {
  return GetOperationProgress(Operation::Delete, bundleName);
}

float RYAssetBundlesWorker::GetOperationProgress(Operation operation, const std::string& bundleName) const {
  const std::vector<std::string> names{bundleName};
  // An unknown bundle yields 0 for any operation, including Unload and Delete, because nothing is
  // counted.
  return GetOperationProgress(operation, &names);
}

bool RYAssetBundlesWorker::IsWorking() const {
  return initialized_ && (hasSomethingToDo_ || ongoingOperation_.ongoing || isInitializingManifests_);
}

PriorityLayer RYAssetBundlesWorker::CurrentPriorityLayer() const {
  if (isInitializingManifests_) return PriorityLayer::High;
  // The candidate is tested separately because work can be marked before one has been elected; the
  // answer is then Low.
  if ((hasSomethingToDo_ || ongoingOperation_.ongoing) && ongoingOperation_.operationalCandidate) {
    return ongoingOperation_.priority.layer;
  }
  return PriorityLayer::Low;
}

// Starts from the current candidate's layer and lets waiting bundles raise it. With a Low
// operation running and a Standard bundle still to download, the result is Standard. An idle
// worker reports Low whatever priorities its bundles have.
PriorityLayer RYAssetBundlesWorker::MaxPriorityLayer() const {
  if (isInitializingManifests_) return PriorityLayer::High;
  if (!(hasSomethingToDo_ || ongoingOperation_.ongoing) || !ongoingOperation_.operationalCandidate) return PriorityLayer::Low;
  PriorityLayer highest = ongoingOperation_.priority.layer;
  for (const auto& state : dataHolder_.GetAllBundles()) {
    if (highest == PriorityLayer::High) break;
    const PackageUsage* usage = UsageOf(state.get());
    const bool needsDownload = usage->ShouldBeDownloaded() && state->storingState != StoringState::InCache;
    const bool needsLoad = usage->ShouldBeInRam() && state->loadingState != LoadingState::InRam;
    // A bundle whose wishes are already met does not count, so a High bundle that is cached and
    // not wanted in RAM leaves the result alone.
    if (!needsDownload && !needsLoad) continue;
    // Compares enumerators, so PriorityLayer must keep its values in rising order from Low to
    // High; the early exit above also depends on High being the top.
    highest = std::max(highest, VisiblePriority(*state).layer);
  }
  return highest;
}

std::vector<std::string> RYAssetBundlesWorker::GetBundlesByPriority(PriorityLayer layer) const {
  std::vector<std::string> names;
  if (!initialized_) return names;
  for (const auto& state : dataHolder_.GetAllBundles()) {
    // Uses the priority set on the bundle itself, whereas MaxPriorityLayer works with
    // VisiblePriority.
    if (state->priority.layer == layer) names.push_back(state->bundleName);
  }
  return names;
}

std::optional<std::vector<std::string>> RYAssetBundlesWorker::GetFilteredBundles(BundleStateFilter states,
                                                                                BundleDeclarationFilter declarations,
                                                                                std::optional<PriorityLayer> layer) const {
  if (!initialized_) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& state : dataHolder_.GetAllBundles()) {
    if (layer && state->priority.layer != *layer) continue;
    const bool inCache = state->storingState == StoringState::InCache;
    // The four flag pairs are combined with and. A bundle falls on one side of each pair, so the
    // caller must pass at least one flag from every pair: a filter naming neither InRam nor
    // NotInRam lets nothing through.
    if (!HasFlag(states, inCache ? BundleStateFilter::InCache : BundleStateFilter::NotInCache)) continue;
    const bool inRam = state->loadingState == LoadingState::InRam;
    if (!HasFlag(states, inRam ? BundleStateFilter::InRam : BundleStateFilter::NotInRam)) continue;
    if (!HasFlag(declarations, state->managed ? BundleDeclarationFilter::Managed : BundleDeclarationFilter::Unmanaged)) continue;
    if (!HasFlag(declarations, state->dependencyOnly ? BundleDeclarationFilter::Dependency : BundleDeclarationFilter::Declared)) continue;
    names.push_back(state->bundleName);
  }
  // No match and not initialized give the same nullopt, so a returned list has at least one name.
  if (names.empty()) return std::nullopt;
  return names;
}

bool RYAssetBundlesWorker::HasCompromisedDownloads() const {
  if (!initialized_) return false;
  const auto& all = dataHolder_.GetAllBundles();
  return std::any_of(all.begin(), all.end(), [](const auto& s) {
    // Errors of a bundle that is in the cache after all no longer stand in anyone's way and are
    // ignored.
    return s->storingErrors.IsCompromised() && s->storingState != StoringState::InCache;
  });
}

bool RYAssetBundlesWorker::HasCompromisedLoads() const {
  if (!initialized_) return false;
  const auto& all = dataHolder_.GetAllBundles();
  return std::any_of(all.begin(), all.end(), [](const auto& s) {
    // WaitForUnloading is excluded along with InRam because such a bundle did get loaded, so its
    // old errors do not describe a failed load.
    return s->loadingErrors.IsCompromised() && s->loadingState != LoadingState::InRam &&
           s->loadingState != LoadingState::WaitForUnloading;
  });
}

int32_t RYAssetBundlesWorker::GetNumberOfElementsData() const { return dataHolder_.GetBundlesCount(); }

std::vector<AssetBundleUsageContainer> RYAssetBundlesWorker::GetElementsData() const {
  std::vector<AssetBundleUsageContainer> elements;
  for (const auto& state : dataHolder_.GetAllBundles()) {
    auto it = packageUsages_.find(state->bundleName);
    // A state without a usage is left out, so the list could be shorter than
    // GetNumberOfElementsData, which counts the states alone.
    if (it != packageUsages_.end()) elements.emplace_back(it->second, state);
  }
  return elements;
}

std::shared_ptr<PackageUsage> RYAssetBundlesWorker::GetUsage(const std::string& bundleName) const {
  auto it = packageUsages_.find(bundleName);
  // Uses find instead of at(), so an unknown name gives null and does not throw.
  return it == packageUsages_.end() ? nullptr : it->second;
}

}  // namespace Quillon::RYAssetBundles::Internal
