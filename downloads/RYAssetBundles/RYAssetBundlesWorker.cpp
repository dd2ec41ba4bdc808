#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"

#include <algorithm>
#include <stdexcept>

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"
#include "downloads/RYAssetBundles/RYAssetBundlesPathSafety.h"
#include "engine/Debug.h"
#include "engine/Time.h"

namespace Quillon::RYAssetBundles::Internal {

namespace {
template <class L>
void AddOnce(std::vector<L*>& list, IRYAssetBundlesListener* listener) {
  if (auto* typed = dynamic_cast<L*>(listener)) {
    if (std::find(list.begin(), list.end(), typed) == list.end()) list.push_back(typed);
  }
}
template <class L>
void RemoveFrom(std::vector<L*>& list, IRYAssetBundlesListener* listener) {
  if (auto* typed = dynamic_cast<L*>(listener)) list.erase(std::remove(list.begin(), list.end(), typed), list.end());
}
const std::string kEmpty;
}  // namespace

void RYAssetBundlesWorker::Setup(RYAssetBundlesManager* manager, std::shared_ptr<CategoryDefinitionData> category,
                                 const std::string& identifierName, bool autoDownload, bool autoLoad,
                                 const RAMHandlingCriteria* ramHandlingCriteria,
                                 const SetupWebOperationCriteria* webCriteria) {
  myManager_ = manager;
  categoryData_ = std::move(category);
  identifierName_ = identifierName;
  autoDownload_ = autoDownload;
  autoLoad_ = autoLoad;
  ramHandlingCriteria_ = std::make_shared<RAMHandlingCriteria>(ramHandlingCriteria);
  setupWebOperationCriteria_ = webCriteria ? *webCriteria : SetupWebOperationCriteria{};
  setupDone_ = true;
}

void RYAssetBundlesWorker::Initialize() {
  if (!setupDone_) throw std::logic_error("A RYAssetBundleWorker cannot be initialized before Setup has been called");
  if (initialized_) {
    if (auto* op = RYAssetBundlesOperator::Instance()) op->Unsubscribe(this, CategoryName());
  }
  dataHolder_ = BundleDataHolder{};
  packageUsages_.clear();
  manifestReady_ = false;
  isInitializingManifests_ = false;
  setupWebOperationAttempt_ = 1;
  setupWebOperationStartTime_ = engine::Time::realtimeSinceStartup();
  hasSomethingToDo_ = true;
  lastFreeMemoryOperationTime_ = -1.0f;
  initialized_ = true;
  if (auto* op = RYAssetBundlesOperator::Instance()) op->Subscribe(this, CategoryName());
}

void RYAssetBundlesWorker::Destroy() {
  if (initialized_ && RYAssetBundlesOperator::Exists()) RYAssetBundlesOperator::Instance()->Unsubscribe(this, CategoryName());
}

const std::string& RYAssetBundlesWorker::CategoryName() const {
  return categoryData_ ? categoryData_->Category() : kEmpty;
}

void RYAssetBundlesWorker::LogError(const std::string& text) const { engine::Debug::LogError(identifierName_ + ": " + text); }

void RYAssetBundlesWorker::Work() {
  if (!initialized_ || !hasSomethingToDo_ || !manifestReady_) return;
  if (!debugCanWork_) {
    if (!debugWorkThisFrame_) return;
    debugWorkThisFrame_ = false;
  }
  // Nothing is started here yet: the evaluation finds nothing left.
  hasSomethingToDo_ = false;
  if (myManager_) myManager_->OnCurrentWorkDone();
  if (onDemandUnloadDisableWhenFinished_) {
    onDemandUnloadEnabled_ = false;
    onDemandUnloadDisableWhenFinished_ = false;
  }
}

void RYAssetBundlesWorker::FreeMemoryImmediate() {
  if (!initialized_ || engine::Time::time() <= lastFreeMemoryOperationTime_) return;
  const auto& all = dataHolder_.GetAllBundles();
  for (size_t i = all.size(); i-- > 0;) {
    const auto& state = all[i];
    if (state->stateComputed && state->loadingState == LoadingState::WaitForUnloading) RegisterUnloaded(state);
  }
  lastFreeMemoryOperationTime_ = engine::Time::time();
}

void RYAssetBundlesWorker::EnableOnDemandUnloads(bool value) {
  onDemandUnloadEnabled_ = value;
  if (value) hasSomethingToDo_ = true;
}

void RYAssetBundlesWorker::EnableUnloadsOnDemandOnce() {
  onDemandUnloadEnabled_ = true;
  onDemandUnloadDisableWhenFinished_ = true;
  hasSomethingToDo_ = true;
}

void RYAssetBundlesWorker::ConfigureDefaultBehaviours(bool autoDownload, bool autoLoad,
                                                      std::shared_ptr<RAMHandlingCriteria> criteria) {
  autoDownload_ = autoDownload;
  autoLoad_ = autoLoad;
  if (!initialized_) return;
  for (const auto& state : dataHolder_.GetAllBundles()) {
    if (state->dependencyOnly) continue;
    packageUsages_.at(state->bundleName)->ReSetup(autoDownload, autoLoad);
  }
  if (criteria) ramHandlingCriteria_ = std::move(criteria);
  hasSomethingToDo_ = true;
}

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

// ---- declarations ----

bool RYAssetBundlesWorker::DeclareBundle(const std::string& bundleName, bool managed, bool dependencyOnly) {
  if (!initialized_ || bundleName.empty()) return false;
  if (auto existing = dataHolder_.GetBundle(bundleName)) {
    if (managed) existing->managed = true;
    if (existing->dependencyOnly && !dependencyOnly) {
      existing->dependencyOnly = false;
      packageUsages_.at(bundleName)->ReSetup(autoDownload_, autoLoad_);
      hasSomethingToDo_ = true;
    }
    return false;
  }
  if (!RYAssetBundlesPathSafety::IsSafeRelativeName(bundleName)) {
    LogError("refusing bundle name '" + bundleName + "': it would leave the cache folder");
    return false;
  }
  auto state = std::make_shared<AssetBundleState>(bundleName, managed, dependencyOnly);
  dataHolder_.AddBundle(state);
  packageUsages_[bundleName] = dependencyOnly ? std::make_shared<PackageUsage>(state, false, false)
                                              : std::make_shared<PackageUsage>(state, autoDownload_, autoLoad_);
  if (manifestReady_) RefreshAssetBundleState(state);
  hasSomethingToDo_ = true;
  return true;
}

bool RYAssetBundlesWorker::SetBundlePriority(const std::string& bundleName, PriorityLayer layer, int32_t grade,
                                             bool promoteOnly, bool silentDeclare) {
  if (!initialized_) return false;
  if (!dataHolder_.BundleExists(bundleName)) {
    if (!silentDeclare || !DeclareBundle(bundleName, true)) return false;
  }
  dataHolder_.GetBundle(bundleName)->priority.Set(layer, grade, promoteOnly);
  hasSomethingToDo_ = true;
  return true;
}

void RYAssetBundlesWorker::SetAllBundlesPriority(PriorityLayer layer, int32_t grade, bool promoteOnly) {
  ForDeclared([&](const AssetBundleStatePtr& state) { state->priority.Set(layer, grade, promoteOnly); });
  hasSomethingToDo_ = true;
}

void RYAssetBundlesWorker::SetBundlePriorityLists(const std::vector<std::string>& high,
                                                  const std::vector<std::string>& standard) {
  if (!initialized_) return;
  ForDeclared([](const AssetBundleStatePtr& state) { state->priority.Set(PriorityLayer::Low, -1, false); });
  for (const auto& name : standard) {
    if (auto state = dataHolder_.GetBundle(name)) state->priority.Set(PriorityLayer::Standard, -1, true);
  }
  for (const auto& name : high) {
    if (auto state = dataHolder_.GetBundle(name)) state->priority.Set(PriorityLayer::High, -1, true);
  }
  hasSomethingToDo_ = true;
}

template <class F>
void RYAssetBundlesWorker::ForDeclared(const F& action) {
  if (!initialized_) return;
  const auto all = dataHolder_.GetAllBundles();
  for (const auto& state : all) action(state);
}

// ---- error points ----

void RYAssetBundlesWorker::ClearStoreErrors(const AssetBundleStatePtr& state) {
  state->storingErrors.ClearErrorPoints();
  if (state->loadingCompromizedBecauseOfStoring) {
    state->loadingCompromizedBecauseOfStoring = false;
    state->loadingErrors.ClearErrorPoints();
    state->cacheRefreshErrors.ClearErrorPoints();
  }
}

void RYAssetBundlesWorker::ClearLoadErrors(const AssetBundleStatePtr& state) {
  state->loadingErrors.ClearErrorPoints();
  state->cacheRefreshErrors.ClearErrorPoints();
  if (state->loadingCompromizedBecauseOfStoring) {
    state->loadingCompromizedBecauseOfStoring = false;
    state->storingErrors.ClearErrorPoints();
  }
}

void RYAssetBundlesWorker::WithDependencies(const std::string& bundleName,
                                            const std::function<void(const AssetBundleStatePtr&)>& action) {
  if (auto state = dataHolder_.GetBundle(bundleName)) action(state);
  if (auto all = dataHolder_.GetAllDependencies(bundleName)) {
    for (const auto& dependency : *all) action(dependency);
  }
}

// ---- disk ----

void RYAssetBundlesWorker::SetBundleAsDownloadable(const std::string& bundleName, bool downloadable) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  if (downloadable) WithDependencies(bundleName, [this](const AssetBundleStatePtr& s) { ClearStoreErrors(s); });
  packageUsages_.at(bundleName)->SetShouldBeDownloaded(downloadable);
  hasSomethingToDo_ = true;
}

void RYAssetBundlesWorker::SetAllBundlesAsDownloadable(bool downloadable) {
  ForDeclared([&](const AssetBundleStatePtr& state) {
    if (downloadable) ClearStoreErrors(state);
    packageUsages_.at(state->bundleName)->SetShouldBeDownloaded(downloadable);
  });
  hasSomethingToDo_ = true;
}

void RYAssetBundlesWorker::RequestClearBundle(const std::string& bundleName, bool clearAllDependentBundle) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  auto usage = packageUsages_.at(bundleName);
  if (clearAllDependentBundle) {
    const auto dependants = usage->GetCacheDependentBundles();
    for (const auto& dependant : dependants) {
      if (dependant->bundleName != bundleName) RequestClearBundle(dependant->bundleName, true);
    }
  }
  usage->SetShouldBeDownloaded(false);
  usage->SetShouldBeDeleted(true);
  hasSomethingToDo_ = true;
}

void RYAssetBundlesWorker::RequestClearAllBundles() {
  ForDeclared([&](const AssetBundleStatePtr& state) { RequestClearBundle(state->bundleName, false); });
}

// ---- RAM ----

void RYAssetBundlesWorker::SetLoadBundleByDefault(const std::string& bundleName, bool shouldBeLoaded) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  if (shouldBeLoaded) WithDependencies(bundleName, [this](const AssetBundleStatePtr& s) { ClearLoadErrors(s); });
  packageUsages_.at(bundleName)->SetShouldBeInRamByDefault(shouldBeLoaded);
  if (!shouldBeLoaded) EvaluateUnloadState(dataHolder_.GetBundle(bundleName));
  hasSomethingToDo_ = true;
}

void RYAssetBundlesWorker::SetLoadAllBundlesByDefault(bool shouldBeLoaded) {
  ForDeclared([&](const AssetBundleStatePtr& state) { SetLoadBundleByDefault(state->bundleName, shouldBeLoaded); });
}

void RYAssetBundlesWorker::RequestLoadBundle(const std::string& bundleName, IBundleRequestor* requestor) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  WithDependencies(bundleName, [this](const AssetBundleStatePtr& s) { ClearLoadErrors(s); });
  const auto state = dataHolder_.GetBundle(bundleName);
  hasSomethingToDo_ = true;
  if (requestor == nullptr || !packageUsages_.at(bundleName)->AddRequestor(requestor)) return;
  if (state->loadingState == LoadingState::WaitForUnloading) state->loadingState = LoadingState::InRam;
  if (state->loadingState == LoadingState::InRam && state->loadedData) {
    requestor->OnRequestedBundleLoaded(bundleName, state->loadedData);
  }
}

void RYAssetBundlesWorker::RequestLoadAllBundles(IBundleRequestor* requestor) {
  ForDeclared([&](const AssetBundleStatePtr& state) { RequestLoadBundle(state->bundleName, requestor); });
}

void RYAssetBundlesWorker::RequestUnloadBundle(const std::string& bundleName, IBundleRequestor* requestor) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  packageUsages_.at(bundleName)->RemoveRequestor(requestor);
  EvaluateUnloadState(dataHolder_.GetBundle(bundleName));
}

void RYAssetBundlesWorker::RequestUnloadAllBundles(IBundleRequestor* requestor) {
  ForDeclared([&](const AssetBundleStatePtr& state) { RequestUnloadBundle(state->bundleName, requestor); });
}

void RYAssetBundlesWorker::ForgetRequestor(IBundleRequestor* requestor) {
  for (auto& [name, usage] : packageUsages_) usage->RemoveRequestor(requestor);
}

void RYAssetBundlesWorker::RequestForcedUnloadBundle(const std::string& bundleName) {
  if (!initialized_ || !dataHolder_.BundleExists(bundleName)) return;
  auto usage = packageUsages_.at(bundleName);
  usage->SetShouldBeInRamByDefault(false);
  usage->ClearRequestors();
  EvaluateUnloadState(dataHolder_.GetBundle(bundleName));
}

void RYAssetBundlesWorker::RequestForcedUnloadAllBundles() {
  ForDeclared([&](const AssetBundleStatePtr& state) { RequestForcedUnloadBundle(state->bundleName); });
}

bool RYAssetBundlesWorker::IsHeldInRam(const std::string& bundleName) const {
  auto it = packageUsages_.find(bundleName);
  return it != packageUsages_.end() && it->second->ShouldBeInRam();
}

void RYAssetBundlesWorker::EvaluateUnloadState(const AssetBundleStatePtr& state) {
  if (!state || IsHeldInRam(state->bundleName)) return;
  if (state->loadingState != LoadingState::InRam) return;
  state->loadingState = LoadingState::WaitForUnloading;
  hasSomethingToDo_ = true;
  if (myManager_) myManager_->OnBundleUnloadFromRam(state->bundleName);
  const auto listeners = unloadBundleListeners_;
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) (*it)->OnBundleUnloaded(state->bundleName);
}

void RYAssetBundlesWorker::RegisterUnloaded(const AssetBundleStatePtr& state) {
  state->loadingState = LoadingState::NotLoaded;
  state->loadedData.reset();
  state->loadedDataIsManaged = false;
}

// ---- queries ----

std::vector<std::string> RYAssetBundlesWorker::GetDeclaredBundles() const {
  std::vector<std::string> names;
  if (!initialized_) return names;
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
  if (!BundleExists(bundleName)) return false;
  bool inRam = true;
  const_cast<RYAssetBundlesWorker*>(this)->WithDependencies(
      bundleName, [&inRam](const AssetBundleStatePtr& s) { inRam = inRam && s->loadingState == LoadingState::InRam; });
  return inRam;
}

bool RYAssetBundlesWorker::IsBundleInCache(const std::string& bundleName) const {
  if (!BundleExists(bundleName)) return false;
  bool inCache = true;
  const_cast<RYAssetBundlesWorker*>(this)->WithDependencies(bundleName, [&inCache](const AssetBundleStatePtr& s) {
    inCache = inCache && s->storingState == StoringState::InCache;
  });
  return inCache;
}

std::optional<std::vector<std::string>> RYAssetBundlesWorker::GetBundleDependencies(const std::string& bundleName,
                                                                                    bool directOnly) const {
  if (!BundleExists(bundleName)) return std::nullopt;
  return directOnly ? dataHolder_.GetDirectDependenciesString(bundleName) : dataHolder_.GetAllDependenciesString(bundleName);
}

std::shared_ptr<AssetBundleLoadedData> RYAssetBundlesWorker::GetBundleLoadedData(const std::string& bundleName) const {
  const auto state = initialized_ ? dataHolder_.GetBundle(bundleName) : nullptr;
  if (!state || state->loadingState != LoadingState::InRam) return nullptr;
  return state->loadedData;
}

float RYAssetBundlesWorker::GetDownloadProgress(const std::string& bundleName) const {
  const auto state = initialized_ ? dataHolder_.GetBundle(bundleName) : nullptr;
  return state && state->storingState == StoringState::InCache ? 1.0f : 0.0f;
}

float RYAssetBundlesWorker::GetLoadProgress(const std::string& bundleName) const {
  const auto state = initialized_ ? dataHolder_.GetBundle(bundleName) : nullptr;
  return state && state->loadingState == LoadingState::InRam ? 1.0f : 0.0f;
}

float RYAssetBundlesWorker::GetUnloadProgress(const std::string& bundleName) const {
  const auto state = initialized_ ? dataHolder_.GetBundle(bundleName) : nullptr;
  return state && state->loadingState == LoadingState::NotLoaded ? 1.0f : 0.0f;
}

float RYAssetBundlesWorker::GetDeleteProgress(const std::string& bundleName) const {
  const auto state = initialized_ ? dataHolder_.GetBundle(bundleName) : nullptr;
  return state && state->storingState == StoringState::NotPresent ? 1.0f : 0.0f;
}

bool RYAssetBundlesWorker::IsWorking() const { return initialized_ && (hasSomethingToDo_ || isInitializingManifests_); }

PriorityLayer RYAssetBundlesWorker::GetCurrentPriorityLayer() const {
  return isInitializingManifests_ ? PriorityLayer::High : PriorityLayer::Low;
}

PriorityLayer RYAssetBundlesWorker::GetMaxPriorityLayer() const {
  if (isInitializingManifests_) return PriorityLayer::High;
  if (!IsWorking()) return PriorityLayer::Low;
  PriorityLayer highest = PriorityLayer::Low;
  for (const auto& state : dataHolder_.GetAllBundles()) {
    const auto& usage = packageUsages_.at(state->bundleName);
    const bool needsDownload = usage->ShouldBeDownloaded() && state->storingState != StoringState::InCache;
    const bool needsLoad = usage->ShouldBeInRam() && state->loadingState != LoadingState::InRam;
    if (!needsDownload && !needsLoad) continue;
    const PriorityLayer layer = usage->GetPriorityModifier() ? usage->GetPriorityModifier()->layer : state->priority.layer;
    highest = std::max(highest, layer);
  }
  return highest;
}

std::vector<std::string> RYAssetBundlesWorker::GetBundlesByPriority(PriorityLayer layer) const {
  std::vector<std::string> names;
  if (!initialized_) return names;
  for (const auto& state : dataHolder_.GetAllBundles()) {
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
    if (!HasFlag(states, inCache ? BundleStateFilter::InCache : BundleStateFilter::NotInCache)) continue;
    const bool inRam = state->loadingState == LoadingState::InRam;
    if (!HasFlag(states, inRam ? BundleStateFilter::InRam : BundleStateFilter::NotInRam)) continue;
    if (!HasFlag(declarations, state->managed ? BundleDeclarationFilter::Managed : BundleDeclarationFilter::Unmanaged)) continue;
    if (!HasFlag(declarations, state->dependencyOnly ? BundleDeclarationFilter::Dependency : BundleDeclarationFilter::Declared)) continue;
    names.push_back(state->bundleName);
  }
  if (names.empty()) return std::nullopt;
  return names;
}

bool RYAssetBundlesWorker::HasCompromisedDownloads() const {
  if (!initialized_) return false;
  return std::any_of(dataHolder_.GetAllBundles().begin(), dataHolder_.GetAllBundles().end(), [](const auto& s) {
    return s->storingErrors.IsCompromised() && s->storingState != StoringState::InCache;
  });
}

bool RYAssetBundlesWorker::HasCompromisedLoads() const {
  if (!initialized_) return false;
  return std::any_of(dataHolder_.GetAllBundles().begin(), dataHolder_.GetAllBundles().end(), [](const auto& s) {
    return s->loadingErrors.IsCompromised() && s->loadingState != LoadingState::InRam &&
           s->loadingState != LoadingState::WaitForUnloading;
  });
}

int32_t RYAssetBundlesWorker::GetNumberOfElementsData() const { return initialized_ ? dataHolder_.GetBundlesCount() : 0; }

std::vector<AssetBundleUsageContainer> RYAssetBundlesWorker::GetElementsData() const {
  std::vector<AssetBundleUsageContainer> elements;
  if (!initialized_) return elements;
  for (const auto& state : dataHolder_.GetAllBundles()) elements.emplace_back(packageUsages_.at(state->bundleName), state);
  return elements;
}

std::shared_ptr<PackageUsage> RYAssetBundlesWorker::GetUsage(const std::string& bundleName) const {
  auto it = packageUsages_.find(bundleName);
  return it == packageUsages_.end() ? nullptr : it->second;
}

// ---- operator callbacks ----

void RYAssetBundlesWorker::RefreshAssetBundleState(const AssetBundleStatePtr& state) {
  state->loadingCompromizedBecauseOfStoring = false;
  state->storingErrors.ClearErrorPoints();
  state->loadingErrors.ClearErrorPoints();
  state->cacheRefreshErrors.ClearErrorPoints();
  // The disk cache and the operator's loaded bundles answer here once they exist; until then a
  // bundle is neither cached nor loaded unless the worker saw it happen.
  if (state->storingState != StoringState::InCache) state->storingState = StoringState::NotPresent;
  if (state->loadingState != LoadingState::InRam && state->loadingState != LoadingState::WaitForUnloading) {
    state->loadingState = LoadingState::NotLoaded;
  }
  state->stateComputed = true;
}

void RYAssetBundlesWorker::OnManifestInitializationStarted() {
  manifestReady_ = false;
  isInitializingManifests_ = true;
  for (const auto& state : dataHolder_.GetAllBundles()) state->stateComputed = false;
  if (myManager_) myManager_->OnManifestInitializationStarted();
}

void RYAssetBundlesWorker::OnManifestInitCompleted() {
  manifestReady_ = true;
  isInitializingManifests_ = false;
  const auto all = dataHolder_.GetAllBundles();
  for (const auto& state : all) {
    if (!state->stateComputed) RefreshAssetBundleState(state);
  }
  hasSomethingToDo_ = true;
  if (myManager_) myManager_->OnManifestInitializationCompleted();
  if (myManager_ && !myManager_->IsPaused()) Work();
}

void RYAssetBundlesWorker::OnManifestInitFailed() {
  manifestReady_ = false;
  isInitializingManifests_ = false;
  const float elapsed = engine::Time::realtimeSinceStartup() - setupWebOperationStartTime_;
  if (setupWebOperationAttempt_ < setupWebOperationCriteria_.maxAttempts &&
      elapsed <= setupWebOperationCriteria_.timeoutInSeconds) {
    ++setupWebOperationAttempt_;
    if (auto* op = RYAssetBundlesOperator::Instance()) {
      op->Unsubscribe(this, CategoryName());
      op->Subscribe(this, CategoryName());
    }
    return;
  }
  if (myManager_) myManager_->OnManifestInitializationFailed();
}

void RYAssetBundlesWorker::OnOperatorDownloadCompleted(const std::string& bundleName) {
  const auto state = dataHolder_.GetBundle(bundleName);
  if (!state) return LogError("Download completed for " + CategoryName() + " -> " + bundleName + " - unknown bundle");
  state->storingState = StoringState::InCache;
  ClearStoreErrors(state);
  packageUsages_.at(bundleName)->UnregisterReDownload();
  if (myManager_) myManager_->OnNewBundleDownloadSucceeded(bundleName);
  for (auto* listener : Snapshot(cacheStateListeners_)) listener->OnBundleDownloaded(bundleName);
  hasSomethingToDo_ = true;
}

void RYAssetBundlesWorker::OnOperatorDownloadFailed(const std::string& bundleName, RYDownloader::ErrorReason reason) {
  const auto state = dataHolder_.GetBundle(bundleName);
  if (!state) return LogError("Download failed for " + CategoryName() + " -> " + bundleName + " - unknown bundle");
  state->storingState = StoringState::NotPresent;
  using RYDownloader::ErrorReason;
  switch (reason) {
    case ErrorReason::NetworkError:
    case ErrorReason::Timeout: state->storingErrors.AddSmallError(); break;
    case ErrorReason::IsOffline: state->storingErrors.AddMediumError(); break;
    case ErrorReason::Aborted:
    case ErrorReason::IOException: break;
    default: state->storingErrors.AddBigError(); break;
  }
  hasSomethingToDo_ = true;
  if (!state->storingErrors.IsCompromised()) return;
  if (myManager_) myManager_->OnNewBundleDownloadFailed(bundleName);
  for (auto* listener : Snapshot(cacheStateListeners_)) listener->OnBundleDownloadFailed(bundleName);
  SpreadStoringFailure(state);
}

void RYAssetBundlesWorker::SpreadStoringFailure(const AssetBundleStatePtr& state) {
  state->loadingErrors.Compromise();
  state->loadingCompromizedBecauseOfStoring = true;
  if (IsHeldInRam(state->bundleName) && state->loadingState != LoadingState::InRam) AnnounceLoadAbandoned(state);
}

void RYAssetBundlesWorker::OnOperatorDownloadAborted(const std::string& bundleName) {
  if (const auto state = dataHolder_.GetBundle(bundleName)) state->storingState = StoringState::NotPresent;
}

void RYAssetBundlesWorker::AnnounceLoaded(const AssetBundleStatePtr& state) {
  const std::string& name = state->bundleName;
  state->loadingState = LoadingState::InRam;
  state->loadingErrors.ClearErrorPoints();
  state->cacheRefreshErrors.ClearErrorPoints();
  hasSomethingToDo_ = true;
  if (myManager_) myManager_->OnBundleLoadInRamSucceeded(name);
  const auto usage = packageUsages_.at(name);
  const auto requestors = usage->GetRequestors();
  for (auto* requestor : requestors) requestor->OnRequestedBundleLoaded(name, state->loadedData);
  const auto loaded = state->loadedData;
  if (auto* content = dynamic_cast<ContentBundleLoadedData*>(loaded.get())) {
    for (auto* listener : Snapshot(loadManagedBundleListeners_)) listener->OnManagedContentBundleLoaded(name, content->allAssets);
  } else if (auto* scenes = dynamic_cast<SceneBundleLoadedData*>(loaded.get())) {
    for (auto* listener : Snapshot(loadSceneBundleListeners_)) listener->OnSceneBundleLoaded(name, scenes->sceneNames);
  } else if (auto* unmanaged = dynamic_cast<UnmanagedBundleLoadedData*>(loaded.get())) {
    for (auto* listener : Snapshot(loadUnmanagedBundleListeners_)) {
      listener->OnUnmanagedBundleLoaded(name, unmanaged->assetBundleReference);
    }
  }
}

void RYAssetBundlesWorker::OnOperatorLoadManagedAssetBundleCompleted(const std::string& bundleName,
                                                                     std::vector<std::shared_ptr<engine::BundleAsset>> assets) {
  StoreLoaded(bundleName, std::make_shared<ContentBundleLoadedData>(std::move(assets)), true);
}

void RYAssetBundlesWorker::OnOperatorLoadSceneAssetBundleCompleted(const std::string& bundleName,
                                                                   std::vector<std::string> scenePaths) {
  StoreLoaded(bundleName, std::make_shared<SceneBundleLoadedData>(std::move(scenePaths)), true);
}

void RYAssetBundlesWorker::OnOperatorLoadUnmanagedAssetBundleCompleted(const std::string& bundleName,
                                                                       std::shared_ptr<engine::AssetBundle> bundle) {
  StoreLoaded(bundleName, std::make_shared<UnmanagedBundleLoadedData>(std::move(bundle)), false);
}

void RYAssetBundlesWorker::StoreLoaded(const std::string& bundleName, std::shared_ptr<AssetBundleLoadedData> loaded,
                                       bool managed) {
  const auto state = dataHolder_.GetBundle(bundleName);
  if (!state) return LogError("Load completed for " + CategoryName() + " -> " + bundleName + " - unknown bundle");
  state->loadedData = std::move(loaded);
  state->loadedDataIsManaged = managed;
  AnnounceLoaded(state);
}

void RYAssetBundlesWorker::AnnounceLoadAbandoned(const AssetBundleStatePtr& state) {
  const std::string& name = state->bundleName;
  if (myManager_) myManager_->OnBundleLoadInRamFailed(name);
  const auto requestors = packageUsages_.at(name)->GetRequestors();
  for (auto* requestor : requestors) requestor->OnRequestedBundleLoadingFailed(name);
  for (auto* listener : Snapshot(loadBundleErrorListeners_)) listener->OnBundleLoadingError(name);
}

void RYAssetBundlesWorker::OnOperatorLoadAssetBundleFailed(const std::string& bundleName) {
  const auto state = dataHolder_.GetBundle(bundleName);
  if (!state) return LogError("Load failed for " + CategoryName() + " -> " + bundleName + " - unknown bundle");
  state->loadingState = state->loadedData ? LoadingState::InRam : LoadingState::NotLoaded;
  if (state->cacheRefreshErrors.HasConsecutiveErrors()) {
    state->loadingErrors.AddMediumError();
  } else {
    state->loadingErrors.AddSmallError();
  }
  hasSomethingToDo_ = true;
  if (state->loadingErrors.IsCompromised()) {
    AnnounceLoadAbandoned(state);
  } else if (state->loadingErrors.HasConsecutiveErrors() && !state->cacheRefreshErrors.HasConsecutiveErrors()) {
    // The cached copy is suspect: it is replaced before the next load.
    packageUsages_.at(bundleName)->RegisterReDownload();
    state->cacheRefreshErrors.AddSmallError();
  }
}

void RYAssetBundlesWorker::OnOperatorUnloadAssetBundleCompleted(const std::string& bundleName) {
  if (const auto state = dataHolder_.GetBundle(bundleName)) RegisterUnloaded(state);
}

void RYAssetBundlesWorker::OnOperatorClearAssetBundleCompleted(const std::string& bundleName) {
  const auto state = dataHolder_.GetBundle(bundleName);
  if (!state) return LogError("Clear bundle completed for " + CategoryName() + " -> " + bundleName + " - unknown bundle");
  state->storingState = StoringState::NotPresent;
  for (auto* listener : Snapshot(cacheStateListeners_)) listener->OnBundleCleared(bundleName);
}

void RYAssetBundlesWorker::OnOperatorClearAssetBundleFailed(const std::string& bundleName) {
  const auto state = dataHolder_.GetBundle(bundleName);
  if (!state) return LogError("Clear bundle failed for " + CategoryName() + " -> " + bundleName + " - unknown bundle");
  state->storingState = StoringState::InCache;
  for (auto* listener : Snapshot(cacheStateListeners_)) listener->OnBundleClearFailed(bundleName);
}

}  // namespace Quillon::RYAssetBundles::Internal
