/*
 * Holds the process-wide state of asset bundles: categories with their workers, running
 * operations, queued downloads and bundles in memory. A worker subscribes to a category, which
 * starts the manifest routine unless the category is ready or already being set up; the result
 * marks the category ready and is passed on to its workers. Operations count as in progress for as
 * long as they stay in the registry, and the pause, abort and progress calls find them there by
 * type, category and bundle name. The state lives in one shared struct rather than in the
 * component, so a second component would see the same data.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "downloads/RYAssetBundles/RYAssetBundlesCaching.h"
#include "downloads/RYAssetBundles/RYAssetBundlesCategoriesHandler.h"
#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesStringExtensions.h"
#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"
#include "downloads/RYDownloader/RYDownloader.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"

namespace Quillon::RYAssetBundles::Internal {

namespace {

// Class-wide: one set for the process, whatever the number of components; engine teardown
// starts it afresh.
struct Shared {
  // Written by Awake or by the search in Instance, and cleared when the recorded component is
  // destroyed.
  engine::Ref<RYAssetBundlesOperator> instance;
  // Keyed by category name. The map owns the holders, so a pointer from Holder() dies when its
  // entry is replaced or the state is reset.
  std::map<std::string, std::unique_ptr<CategoryDataHolder>> holders;
  // Seeded with the four types, so GetOperations finds a list for each of them even before the
  // first operation is added.
  std::map<LowLevelOperationType, std::vector<LowLevelBundleOperationPtr>> operations{
      {LowLevelOperationType::BundleDownload, {}},
      {LowLevelOperationType::BundleLoad, {}},
      {LowLevelOperationType::BundleUnload, {}},
      {LowLevelOperationType::ManifestInitialization, {}}};
  // Kept in order of arrival, which decides between downloads of equal importance.
  std::vector<PendingOperation> pendingDownloads;
  // Categories asked to set up again while their manifest operation was still running; at most one
  // entry per category is added by SetupManifest.
  std::vector<PendingCategoryUpdateData> pendingReinitializeCategories;
  std::vector<std::shared_ptr<BundleData>> bundles;
};

Shared& S() {
  static Shared shared;
  static std::once_flag once;
  // The flag keeps the reset hook from being registered again on every call. The reset assigns a
  // fresh struct, so pointers to holders, operations or records taken before it must not be kept
  // across it.
  std::call_once(once, [] { engine::OnEngineReset([] { shared = Shared{}; }); });
  return shared;
}

bool Matches(const LowLevelBundleOperation& operation, const std::string& category, const std::string& bundleName) {
  return operation.data.category == category && operation.data.bundleName == bundleName;
}

}  // namespace

// ---- instance ----

RYAssetBundlesOperator* RYAssetBundlesOperator::Instance() {
  Shared& s = S();
  if (RYAssetBundlesOperator* recorded = s.instance.get()) return recorded;
  // Without a running engine there is nowhere to search or create, so callers must be ready for
  // null.
  if (engine::Engine::Current() == nullptr) return nullptr;
  s.instance = engine::FindObjectOfType<RYAssetBundlesOperator>();
  if (!s.instance) {
    // The scenes hold none: the package needs one all the same, for the life of the run.
    engine::GameObject* holder = engine::GameObject::Create("RYAssetBundlesOperator");
    // The new component is not assigned here: its Awake records it, and the return below relies on
    // that having happened.
    holder->AddComponent<RYAssetBundlesOperator>();
  }
  return s.instance.get();
}

// Only looks at the record; unlike Instance, it neither searches the scenes nor creates a
// component.
bool RYAssetBundlesOperator::Exists() { return S().instance.get() != nullptr; }

void RYAssetBundlesOperator::Awake() {
  // The first component to get here wins. A later one is neither recorded nor kept across scene
  // loads.
  if (S().instance) return;
  S().instance = this;
  // The package lives as long as the application: its object outlives scene loads.
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void RYAssetBundlesOperator::OnDestroy() {
  RYAssetBundlesCaching::OnLostFocus();
  // The destruction of a component that was never recorded must not clear the one in use.
  if (S().instance.get() == this) S().instance.Reset();
}

void RYAssetBundlesOperator::OnApplicationFocus(bool focused) {
  if (!focused) RYAssetBundlesCaching::OnLostFocus();
}

void RYAssetBundlesOperator::OnApplicationQuit() { RYAssetBundlesCaching::OnLostFocus(); }

// ---- categories ----

CategoryDataHolder* RYAssetBundlesOperator::Holder(const std::string& category) const {
  // A plain lookup that never creates a holder; null means that no worker has subscribed to the
  // category since the state was last reset.
  auto it = S().holders.find(category);
  return it == S().holders.end() ? nullptr : it->second.get();
}

void RYAssetBundlesOperator::ForEachWorker(const std::string& category,
                                           const std::function<void(RYAssetBundlesWorker&)>& action) const {
  CategoryDataHolder* holder = Holder(category);
  if (holder == nullptr) return;
  // Callbacks may subscribe or unsubscribe workers, which would invalidate iterators into the live
  // list. A worker added during the loop is not called in this pass.
  const std::vector<RYAssetBundlesWorker*> snapshot = holder->workers;
  for (RYAssetBundlesWorker* worker : snapshot) {
    // A worker that a callback took off the list (its manager went) is not called.
    CategoryDataHolder* now = Holder(category);
    // The holder is looked up afresh for each worker, since a callback may also have changed the
    // map.
    if (worker == nullptr || now == nullptr) continue;
    if (std::find(now->workers.begin(), now->workers.end(), worker) == now->workers.end()) continue;
    action(*worker);
  }
}

// Has three outcomes. A ready category answers the worker at once, a set-up in progress is joined,
// and otherwise a set-up is started. Subscribing the same worker twice does not list it twice.
void RYAssetBundlesOperator::Subscribe(RYAssetBundlesWorker* worker,
                                       const std::shared_ptr<CategoryDefinitionData>& categoryData) {
  if (worker == nullptr || !categoryData) return;
  const std::string category = categoryData->Category();
  CategoryDataHolder* holder = Holder(category);
  if (holder != nullptr && holder->isReady) {
    // A repeated subscription to a ready category ends here, without a second completion call.
    if (std::find(holder->workers.begin(), holder->workers.end(), worker) != holder->workers.end()) return;
    holder->workers.push_back(worker);
    worker->OnManifestInitCompleted();
    return;
  }
  if (holder != nullptr) {
    // A set-up is on its way (or failed): the worker joins the holder and hears its outcome.
    // Replacing the holder would leave the earlier workers waiting for ever. The newest
    // definition of the category is the one fetched.
    if (std::find(holder->workers.begin(), holder->workers.end(), worker) == holder->workers.end()) {
      holder->workers.push_back(worker);
    }
    holder->definition = categoryData;
    // Manifest operations are looked up with the category name in place of the bundle name too.
    // The worker missed the start broadcast, so it is told here; going on to SetupManifest would
    // queue a second set-up.
    if (IsOperationInProgress(category, category, LowLevelOperationType::ManifestInitialization)) {
      worker->OnManifestInitializationStarted();
      return;
    }
  } else {
    // The holder must exist with its worker before SetupManifest runs, because that returns early
    // for a category without workers.
    S().holders[category] = std::make_unique<CategoryDataHolder>(categoryData, std::vector<RYAssetBundlesWorker*>{worker});
  }
  SetupManifest(categoryData, false);
}

void RYAssetBundlesOperator::Unsubscribe(RYAssetBundlesWorker* worker, const std::string& category) {
  // A queued download of a worker that goes keeps its place without it (lowest importance).
  for (auto& pending : S().pendingDownloads) {
    if (pending.Worker == worker) pending.Worker = nullptr;
  }
  // The holder stays even when its last worker leaves, so its manifest and ready state are still
  // there for the next subscriber.
  CategoryDataHolder* holder = Holder(category);
  if (holder == nullptr) return;
  auto& workers = holder->workers;
  auto it = std::find(workers.rbegin(), workers.rend(), worker);
  // A reverse iterator's base is one element further on, hence the std::next. For {A, B, C} and
  // worker B, next(it) refers to A and its base is B, the element to erase.
  if (it != workers.rend()) workers.erase(std::next(it).base());
}

bool RYAssetBundlesOperator::AreCategoriesReady(const std::vector<std::string>& categories) const {
  // An empty list counts as ready; an empty name or a category without a holder does not.
  return std::all_of(categories.begin(), categories.end(), [this](const std::string& name) {
    const CategoryDataHolder* holder = name.empty() ? nullptr : Holder(name);
    return holder != nullptr && holder->isReady;
  });
}

// Starts the manifest routine for a category that has workers. A request that arrives while one is
// running is remembered instead, so two routines do not work on the same holder.
void RYAssetBundlesOperator::SetupManifest(const std::shared_ptr<CategoryDefinitionData>& categoryData,
                                           bool cleanInUseBundles) {
  if (!categoryData) return;
  const std::string category = categoryData->Category();
  CategoryDataHolder* holder = Holder(category);
  if (holder == nullptr || holder->workers.empty()) return;
  if (IsOperationInProgress(category, category, LowLevelOperationType::ManifestInitialization)) {
    auto& pending = PendingReinitializeCategories();
    auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.categoryName == category; });
    if (it != pending.end()) {
      // Repeated requests are merged into the one waiting entry, which takes in the new clean-up
      // flag.
      it->UpdateCleanInUseBundleRequested(cleanInUseBundles);
    } else {
      pending.push_back({category, cleanInUseBundles});
    }
    return;
  }
  // Cleared before the workers are told, so a callback that asks AreCategoriesReady already gets
  // false.
  holder->isReady = false;
  ForEachWorker(category, [](RYAssetBundlesWorker& worker) { worker.OnManifestInitializationStarted(); });
  StartRoutine(WaitForLoadedManifest(categoryData, cleanInUseBundles, true));
}

void RYAssetBundlesOperator::RefreshAllManifests(bool cleanInUseBundles, bool onlyIfLocalBundlesAreLoadedForOfflineMode) {
  // With the second flag set, the refresh goes ahead only if local bundles were loaded for offline
  // mode.
  if (onlyIfLocalBundlesAreLoadedForOfflineMode && !localBundlesHaveBeenLoadedForOfflineMode_) return;
  for (const auto& definition : RYAssetBundlesCategoriesHandler::GetDefinedCategories()) {
    // Categories without workers fall out inside SetupManifest, so just those in use are fetched
    // again.
    SetupManifest(definition, cleanInUseBundles);
  }
}

void RYAssetBundlesOperator::RefreshManifestForCategory(const std::string& category, bool cleanInUseBundles) {
  for (const auto& definition : RYAssetBundlesCategoriesHandler::GetDefinedCategories()) {
    if (definition->Category() != category) continue;
    SetupManifest(definition, cleanInUseBundles);
    // Stops at the first definition with this name; an unknown name changes nothing.
    return;
  }
}

// Passes the outcome of a set-up to the workers. The category data must not be null, and an empty
// error means success.
void RYAssetBundlesOperator::OnManifestGivenResult(const std::shared_ptr<CategoryDefinitionData>& categoryData,
                                                   RYDownloader::DownloadResult error) {
  const std::string category = categoryData->Category();
  CategoryDataHolder* holder = Holder(category);
  if (holder == nullptr || holder->workers.empty()) return;
  if (error) {
    // The ready flag is left as SetupManifest set it, which is false. The next Subscribe then
    // finds no running operation and tries again.
    ForEachWorker(category, [&error](RYAssetBundlesWorker& worker) { worker.OnManifestInitFailed(*error); });
    return;
  }
  // Set before the callbacks, so that a worker can query the category from inside its completion
  // call.
  holder->isReady = true;
  ForEachWorker(category, [](RYAssetBundlesWorker& worker) { worker.OnManifestInitCompleted(); });
}

// ---- operation registry and pause ----

void RYAssetBundlesOperator::AddLowLevelOperation(LowLevelOperationType type, const LowLevelBundleOperationPtr& operation) {
  if (!operation) return;
  auto& list = S().operations[type];
  // Duplicates are judged by pointer. Two separate operations for the same bundle would both be
  // listed, and GetOperation would return the earlier one.
  if (std::find(list.begin(), list.end(), operation) == list.end()) list.push_back(operation);
}

void RYAssetBundlesOperator::RemoveLowLevelOperation(LowLevelOperationType type,
                                                     const LowLevelBundleOperationPtr& operation) {
  if (!operation) return;
  auto& list = S().operations[type];
  // Leaving the list is what ends "in progress" for the queries below, and for downloads it also
  // frees a slot under the simultaneous limit.
  list.erase(std::remove(list.begin(), list.end(), operation), list.end());
}

// Returns the live list, not a copy: adding or removing an operation while iterating over it
// invalidates the iterators.
const std::vector<LowLevelBundleOperationPtr>* RYAssetBundlesOperator::GetOperations(LowLevelOperationType type) const {
  auto it = S().operations.find(type);
  return it == S().operations.end() ? nullptr : &it->second;
}

// Builds a copy whose shared pointers keep the operations alive, so callers can loop over it while
// the registry changes.
std::vector<LowLevelBundleOperationPtr> RYAssetBundlesOperator::GetAllOperations() const {
  std::vector<LowLevelBundleOperationPtr> all;
  for (LowLevelOperationType type : primaryOperations_) {
    if (const auto* list = GetOperations(type)) all.insert(all.end(), list->begin(), list->end());
  }
  return all;
}

std::optional<std::vector<LowLevelBundleOperationPtr>> RYAssetBundlesOperator::GetCategoryOperations(
    const std::string& category) const {
  const auto all = GetAllOperations();
  // Nothing running at all gives nullopt, while operations of other categories alone give an empty
  // list. InternalSetPause treats the two differently.
  if (all.empty()) return std::nullopt;
  std::vector<LowLevelBundleOperationPtr> found;
  for (const auto& operation : all) {
    if (operation->data.category == category) found.push_back(operation);
  }
  return found;
}

LowLevelBundleOperationPtr RYAssetBundlesOperator::GetOperation(LowLevelOperationType type, const std::string& category,
                                                                const std::string& bundleName) const {
  if (const auto* list = GetOperations(type)) {
    for (const auto& operation : *list) {
      // The list already fixes the type, so category and bundle name are enough to match.
      if (Matches(*operation, category, bundleName)) return operation;
    }
  }
  return nullptr;
}

bool RYAssetBundlesOperator::IsOperationInProgress(const std::string& category, const std::string& bundleName,
                                                   LowLevelOperationType type) const {
  return GetOperation(type, category, bundleName) != nullptr;
}

bool RYAssetBundlesOperator::IsDownloadingBundle(const std::string& category, const std::string& bundleName) const {
  return IsOperationInProgress(category, bundleName, LowLevelOperationType::BundleDownload);
}

bool RYAssetBundlesOperator::IsLoadingBundle(const std::string& category, const std::string& bundleName) const {
  return IsOperationInProgress(category, bundleName, LowLevelOperationType::BundleLoad);
}

bool RYAssetBundlesOperator::IsUnloadingBundle(const std::string& category, const std::string& bundleName) const {
  return IsOperationInProgress(category, bundleName, LowLevelOperationType::BundleUnload);
}

bool RYAssetBundlesOperator::AreCategoryOperationsInProgress(const std::string& category,
                                                             const std::vector<LowLevelOperationType>* types) const {
  // A category without a holder answers false before the operations are looked at.
  if (Holder(category) == nullptr) return false;
  // A null list of types means the primary ones.
  for (LowLevelOperationType type : types ? *types : primaryOperations_) {
    if (const auto* list = GetOperations(type)) {
      for (const auto& operation : *list) {
        if (operation->data.category == category) return true;
      }
    }
  }
  return false;
}

float RYAssetBundlesOperator::GetOperationProgress(LowLevelOperationType type, const std::string& category,
                                                   const std::string& bundleName) const {
  const auto operation = GetOperation(type, category, bundleName);
  // Zero stands both for an operation that has just begun and for none at all; use
  // IsOperationInProgress to tell them apart.
  return operation ? operation->progress : 0.0f;
}

// Aborting only raises a flag. The operation stays registered, and so counts as in progress, until
// RemoveLowLevelOperation is called for it. The load and unload variants work the same way.
void RYAssetBundlesOperator::AbortOnGoingDownload(const std::string& category, const std::string& bundleName) {
  if (auto operation = GetOperation(LowLevelOperationType::BundleDownload, category, bundleName)) operation->aborted = true;
}

void RYAssetBundlesOperator::AbortOnGoingLoad(const std::string& category, const std::string& bundleName) {
  if (auto operation = GetOperation(LowLevelOperationType::BundleLoad, category, bundleName)) operation->aborted = true;
}

void RYAssetBundlesOperator::AbortOnGoingUnload(const std::string& category, const std::string& bundleName) {
  if (auto operation = GetOperation(LowLevelOperationType::BundleUnload, category, bundleName)) operation->aborted = true;
}

// An operation is held by the downloader's global pause or by its own flag; with a null operation,
// only the global pause counts.
bool RYAssetBundlesOperator::OperationIsPaused(const LowLevelBundleOperation* operation) {
  return RYDownloader::RYDownloader::IsTotallyPaused() || (operation != nullptr && operation->paused);
}

// Flags the operations listed at this moment; one added later does not get its paused flag from
// this call.
void RYAssetBundlesOperator::Pause() { InternalSetPause(true, GetAllOperations()); }
void RYAssetBundlesOperator::Unpause() { InternalSetPause(false, GetAllOperations()); }

void RYAssetBundlesOperator::PauseOperation(const std::string& category, const std::string& bundleName,
                                            LowLevelOperationType type) {
  const auto operation = GetOperation(type, category, bundleName);
  // With no such operation an empty list is passed, not nullopt, so the pause state is still
  // recorded.
  InternalSetPause(true, operation ? std::vector<LowLevelBundleOperationPtr>{operation} : std::vector<LowLevelBundleOperationPtr>{});
}

void RYAssetBundlesOperator::UnpauseOperation(const std::string& category, const std::string& bundleName,
                                              LowLevelOperationType type) {
  const auto operation = GetOperation(type, category, bundleName);
  InternalSetPause(false, operation ? std::vector<LowLevelBundleOperationPtr>{operation} : std::vector<LowLevelBundleOperationPtr>{});
}

void RYAssetBundlesOperator::PauseCategoryOperations(const std::string& category) {
  InternalSetPause(true, GetCategoryOperations(category));
}

void RYAssetBundlesOperator::UnpauseCategoryOperations(const std::string& category) {
  InternalSetPause(false, GetCategoryOperations(category));
}

// Sets the paused flag on the given operations and then records the value for the operator as a
// whole. A nullopt leaves both untouched.
void RYAssetBundlesOperator::InternalSetPause(bool value,
                                              const std::optional<std::vector<LowLevelBundleOperationPtr>>& operations) {
  if (!operations) return;
  for (const auto& operation : *operations) {
    // Manifest set-ups are never paused here.
    if (!operation || operation->type == LowLevelOperationType::ManifestInitialization) continue;
    // The list is a snapshot, so an operation that has since left the registry is passed over.
    if (IsOperationInProgress(operation->data.category, operation->data.bundleName, operation->type)) {
      operation->paused = value;
    }
  }
  isInPause_ = value;
}

// ---- download queue and RAM list ----

void RYAssetBundlesOperator::AddPendingDownload(const FileData& data, RYAssetBundlesWorker* worker,
                                                LowLevelOperationType type) {
  // One entry per file: a second request keeps the place and the worker of the first.
  if (type != LowLevelOperationType::BundleDownload || GetPendingOperation(data) != nullptr) return;
  S().pendingDownloads.push_back({data, worker});
}

// The pointer leads into the queue's vector, so use it before the queue next changes.
const PendingOperation* RYAssetBundlesOperator::GetPendingOperation(const FileData& data) const {
  for (const auto& entry : S().pendingDownloads) {
    if (entry.Data == data) return &entry;
  }
  return nullptr;
}

void RYAssetBundlesOperator::RemovePendingDownload(const FileData& data, LowLevelOperationType type) {
  if (type != LowLevelOperationType::BundleDownload) return;
  auto& queue = S().pendingDownloads;
  // Removes the one matching entry and keeps the order of the rest, on which the choice of the
  // next download depends.
  auto it = std::find_if(queue.begin(), queue.end(), [&data](const PendingOperation& p) { return p.Data == data; });
  if (it != queue.end()) queue.erase(it);
}

// Picks the entry with the highest importance and tells whether it is the given one. On request it
// also hands out the pick, which is null for an empty queue.
bool RYAssetBundlesOperator::PendingOperationIsTheNextOne(const FileData& data, LowLevelOperationType /*type*/,
                                                          const PendingOperation** next) const {
  const auto& queue = S().pendingDownloads;
  const PendingOperation* candidate = nullptr;
  int32_t candidateImportance = 0;
  // Walks from the newest entry back, and the strict comparison lets the newest win a tie. With A
  // at 1, B at 5 and C at 5, added in that order, C is taken first, B does not beat it, and C is
  // next.
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
    const int32_t importance = it->Worker ? it->Worker->ImportanceLevel() : -1;
    // The null test lets the first entry seen in whatever its importance. Without it, a queue of
    // entries that have lost their workers, all at -1, would never beat the initial 0 and would
    // yield nothing.
    if (candidate == nullptr || importance > candidateImportance) {
      candidate = &*it;
      candidateImportance = importance;
    }
  }
  if (next) *next = candidate;
  return candidate != nullptr && candidate->Data == data;
}

const std::vector<PendingOperation>& RYAssetBundlesOperator::PendingDownloads() const { return S().pendingDownloads; }

// Hands out the live list for changing, not a copy; SetupManifest adds to it through this
// reference.
std::vector<PendingCategoryUpdateData>& RYAssetBundlesOperator::PendingReinitializeCategories() {
  return S().pendingReinitializeCategories;
}

// Counts the registered downloads; those still waiting in the queue are not included.
int32_t RYAssetBundlesOperator::GetCurrentDownloads() const {
  const auto* list = GetOperations(LowLevelOperationType::BundleDownload);
  return list ? static_cast<int32_t>(list->size()) : 0;
}

bool RYAssetBundlesOperator::SimultaneousDownloadLimitHasBeenReached() const {
  // The limit itself counts as reached: with a limit of 3, a third running download already gives
  // true.
  return GetCurrentDownloads() >= RYAssetBundlesConfigurationData::SimultaneousDownloads();
}

void RYAssetBundlesOperator::AddLoadedBundle(const std::shared_ptr<BundleData>& record) {
  auto& bundles = S().bundles;
  // Null records are refused here, so the lookups can dereference each entry unchecked.
  if (record && std::find(bundles.begin(), bundles.end(), record) == bundles.end()) bundles.push_back(record);
}

void RYAssetBundlesOperator::RemoveLoadedBundle(const std::shared_ptr<BundleData>& record, bool isManaged) {
  auto& bundles = S().bundles;
  auto it = std::find(bundles.begin(), bundles.end(), record);
  // A record that is not listed is left alone, and its bundle is not unloaded.
  if (it == bundles.end()) return;
  // Unloaded while the list still holds the record; the erase may drop the last reference to it.
  if (record->bundle) record->bundle->Unload(isManaged);
  bundles.erase(it);
}

bool RYAssetBundlesOperator::IsInRam(const std::string& category, const std::string& bundleName) const {
  return GetLoadedBundle(category, bundleName) != nullptr;
}

std::shared_ptr<BundleData> RYAssetBundlesOperator::GetLoadedBundle(const std::string& category,
                                                                    const std::string& bundleName) const {
  // The first record with both names wins, in the order in which they were added.
  for (const auto& record : S().bundles) {
    if (record->data.category == category && record->data.bundleName == bundleName) return record;
  }
  return nullptr;
}

std::vector<std::shared_ptr<BundleData>> RYAssetBundlesOperator::GetLoadedBundlesForCategory(
    const std::string& category) const {
  std::vector<std::shared_ptr<BundleData>> found;
  for (const auto& record : S().bundles) {
    if (record->data.category == category) found.push_back(record);
  }
  return found;
}

// ---- queries and paths ----

std::vector<RYAssetBundlesWorker*> RYAssetBundlesOperator::GetWorkers(const std::string& category) const {
  const CategoryDataHolder* holder = Holder(category);
  // A copy, so the caller may loop over it while workers come and go; the pointers in it are not
  // owned.
  return holder ? holder->workers : std::vector<RYAssetBundlesWorker*>{};
}

std::shared_ptr<CategoryDefinitionData> RYAssetBundlesOperator::GetCategoryData(const std::string& category) const {
  const CategoryDataHolder* holder = Holder(category);
  return holder ? holder->definition : nullptr;
}

const engine::AssetBundleManifest* RYAssetBundlesOperator::GetManifest(const std::string& category) const {
  const CategoryDataHolder* holder = Holder(category);
  return holder ? holder->Manifest() : nullptr;
}

std::optional<std::vector<std::string>> RYAssetBundlesOperator::GetDirectDependencies(const std::string& category,
                                                                                      const std::string& bundleName) const {
  const engine::AssetBundleManifest* manifest = GetManifest(category);
  // A missing manifest gives nullopt, which keeps "not known yet" apart from a bundle without
  // dependencies.
  if (manifest == nullptr) return std::nullopt;
  return manifest->GetDirectDependencies(bundleName);
}

std::optional<std::string> RYAssetBundlesOperator::GetRemoteBundleHash(const std::string& category,
                                                                       const std::string& bundleName) const {
  const CategoryDataHolder* holder = Holder(category);
  std::string hash;
  if (holder == nullptr || !holder->TryGetRemoteBundleHash(bundleName, hash)) return std::nullopt;
  return hash;
}

void RYAssetBundlesOperator::StoreCategoryManifest(std::shared_ptr<engine::AssetBundle> container,
                                                   const engine::AssetBundleManifest* manifest,
                                                   const std::string& category) {
  // The container moves into the holder together with the manifest pointer. If the category has no
  // holder, neither is stored.
  if (CategoryDataHolder* holder = Holder(category)) holder->LoadBundle(manifest, std::move(container));
}

void RYAssetBundlesOperator::UnloadCategoryManifest(const std::string& category) {
  if (CategoryDataHolder* holder = Holder(category)) holder->UnloadBundle();
}

// Without the flag, existence in the cache is enough. With it, the local hash must also equal the
// one in the category's manifest: local "aa" against remote "bb" gives false although the bundle
// exists.
bool RYAssetBundlesOperator::IsInCache(const std::string& category, const std::string& bundleName,
                                       bool checkIfIsUpToDate) const {
  const bool exists = RYAssetBundlesCaching::BundleExists(category, bundleName);
  if (!exists || !checkIfIsUpToDate) return exists;
  const auto server = GetRemoteBundleHash(category, bundleName);
  std::string local;
  // With either hash unknown, the bundle cannot be shown to be current, so it counts as out of
  // date.
  if (!server || server->empty() || !RYAssetBundlesCaching::LocalHashIsInRam(category, bundleName, local)) return false;
  return RYAssetBundlesCaching::BundleExists(category, bundleName) && local == *server;
}

std::string RYAssetBundlesOperator::GetRemoteBundlePath(const CategoryDefinitionData& categoryData,
                                                        const std::string& bundleName) {
  return categoryData.absolutePath + "/" + bundleName;
}

// Joins the parts as prefix/root/category/bundle and then adapts the slashes. Prefix "P", root
// "R", category "ui" and bundle "menu" give P/R/ui/menu before that last step.
std::string RYAssetBundlesOperator::InternalBundlePath(const std::string& category, const std::string& bundleName,
                                                       const std::string& prefix) {
  return RYAssetBundlesStringExtensions::AdaptSlashes(prefix + "/" + RYAssetBundlesConfigurationData::RootFolderName() +
                                                     "/" + category + "/" + bundleName);
}

std::string RYAssetBundlesOperator::GetLocalBundlePath(const std::string& category, const std::string& bundleName) {
  return InternalBundlePath(category, bundleName, engine::Application::persistentDataPath());
}

std::string RYAssetBundlesOperator::GetStreamingAssetsBundlePath(const std::string& category,
                                                                 const std::string& bundleName) {
  // The system prefix is added after the slashes are adapted, so it stays exactly as
  // GetValidSystemPath and GetPathType expect to find it.
  return RYAssetBundlesConfigurationData::SystemPathPrefix() +
         InternalBundlePath(category, bundleName, engine::Application::streamingAssetsPath());
}

std::string RYAssetBundlesOperator::GetValidSystemPath(const std::string& path) {
  const std::string prefix = RYAssetBundlesConfigurationData::SystemPathPrefix();
  // For a path shorter than the prefix, compare uses what there is and reports a difference, so
  // such a path comes back unchanged.
  if (path.compare(0, prefix.size(), prefix) != 0) return path;
  return RYAssetBundlesStringExtensions::AdaptSlashes(path.substr(prefix.size()));
}

// A path with the system prefix is valid only if a regular file is there. Other non-empty text
// counts as a URL without being checked.
PathType RYAssetBundlesOperator::GetPathType(const std::string& path) {
  if (path.empty()) return PathType::Invalid;
  const std::string prefix = RYAssetBundlesConfigurationData::SystemPathPrefix();
  if (path.compare(0, prefix.size(), prefix) == 0) {
    std::error_code error;
    // The prefix has to come off first, as the file system call needs a plain path.
    return std::filesystem::is_regular_file(GetValidSystemPath(path), error) ? PathType::SystemPath : PathType::Invalid;
  }
  return PathType::UrlPath;
}

// A file that does not exist is not a failure, and an empty path is ignored. The callback runs
// only when the file system reports an error from the check or the removal.
void RYAssetBundlesOperator::DeleteFileSafely(const std::string& localPath, const std::function<void()>& onFailure) {
  if (localPath.empty()) return;
  std::error_code error;
  if (std::filesystem::exists(localPath, error)) std::filesystem::remove(localPath, error);
  if (error && onFailure) onFailure();
}

}  // namespace Quillon::RYAssetBundles::Internal

// The macro stands outside the namespaces, so it is given the fully qualified name.
ENGINE_REGISTER_TYPE(Quillon::RYAssetBundles::Internal::RYAssetBundlesOperator, engine::Component);
