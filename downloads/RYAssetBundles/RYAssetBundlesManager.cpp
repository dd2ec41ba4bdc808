/*
 * Acts as the scene-side front of one category's bundles: it resolves the category, then hands
 * declarations, requests and queries to the worker it owns. Awake registers the manager and sets
 * up a static one at once, while others wait for Setup; from then on Update drives the worker
 * frame by frame unless paused. Loads are asked for by requestors, which are told the outcome by
 * the worker. The two waiting routines put a requestor of their own beside the caller's and resume
 * each frame until it has been answered.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"

#include <algorithm>

#include "downloads/RYAssetBundles/RYAssetBundlesCategoriesHandler.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "downloads/RYAssetBundles/RYAssetBundlesPathSafety.h"
#include "downloads/RYAssetBundles/RYAssetBundlesStringExtensions.h"
#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "engine/Ref.h"
#include "engine/UpdateIdle.h"

namespace Quillon::RYAssetBundles {

namespace {

// Stands in for the waiting routines: it hears each awaited bundle once, loaded or abandoned.
class CallbackRequestor : public IBundleRequestor {
 public:
  // isDone starts false and is set nowhere but in Remove, so an empty list would never report done
  // by itself.
  explicit CallbackRequestor(std::vector<std::string> names) : requestedBundles(std::move(names)) {}

  void OnRequestedBundleLoaded(const std::string& bundleName, const std::shared_ptr<AssetBundleLoadedData>&) override {
    Remove(bundleName);
  }
  void OnRequestedBundleLoadingFailed(const std::string& bundleName) override { Remove(bundleName); }
  // Success and failure both end the wait for a name. With {a, b}, hearing a leaves {b} and isDone
  // false; hearing b then empties the list and sets it. A repeated answer for a finds nothing to
  // erase and does no harm.
  void Remove(const std::string& bundleName) {
    requestedBundles.erase(std::remove(requestedBundles.begin(), requestedBundles.end(), bundleName),
                           requestedBundles.end());
    if (requestedBundles.empty()) isDone = true;
  }
  bool IsDone() const { return isDone; }

  std::vector<std::string> requestedBundles;
  bool isDone = false;
};

}  // namespace

// Lives in a waiting routine's frame. The worker keeps a plain pointer to the callback requestor,
// so whichever way the routine ends (done, stopped, its host destroyed) the requestor's holds are
// withdrawn before it goes. A manager on its way out only forgets the requestor: its hooks and
// listeners hear nothing more.
class RYAssetBundlesManager::CallbackHold {
 public:
  CallbackHold(RYAssetBundlesManager* manager, std::vector<std::string> names)
      : manager_(manager), callback_(std::move(names)) {}
  // Walks requested_, not the names still awaited: a bundle that has loaded is gone from the
  // awaited list, yet this requestor still holds it and has to let go. Abandoned names never
  // entered requested_, so no unload is asked for them.
  ~CallbackHold() {
    if (RYAssetBundlesManager* manager = Live()) {
      for (const auto& name : requested_) manager->RequestUnloadBundle(name, &callback_);
    } else if (RYAssetBundlesManager* going = manager_.get()) {
      // The manager object still exists here, and so does its worker. If the reference is already
      // null there is no worker left to tell, and nothing is done.
      going->myWorker_->ForgetRequestor(&callback_);
    }
  }
  // The worker knows callback_ by its address, so a copy would be a stranger to it and would
  // withdraw the same names a second time.
  CallbackHold(const CallbackHold&) = delete;
  CallbackHold& operator=(const CallbackHold&) = delete;

  void Request(const std::string& bundleName) {
    // Noted before the request is made, so the destructor covers the name however the worker
    // answers, even if it calls back during the request itself.
    requested_.push_back(bundleName);
    manager_->RequestLoadBundle(bundleName, &callback_);
  }
  // Used for names that are never requested; without it they would stay on the awaited list and
  // isDone could not become true.
  void Abandon(const std::string& bundleName) { callback_.Remove(bundleName); }
  // Also ends the wait when the manager goes, or when a new set-up of it dropped the holds:
  // nothing would answer any more.
  bool Waiting() const {
    RYAssetBundlesManager* manager = Live();
    return !callback_.IsDone() && manager != nullptr && StillHeld(*manager);
  }

 private:
  // One unanswered name that still lists this requestor is enough to go on waiting. Answered names
  // have left requestedBundles and are not looked at, and a name without a usage entry counts as
  // dropped.
  bool StillHeld(const RYAssetBundlesManager& manager) const {
    for (const auto& name : callback_.requestedBundles) {
      const auto usage = manager.myWorker_->GetUsage(name);
      if (usage && usage->HasRequestor(&callback_)) return true;
    }
    return false;
  }
  // A manager marked for destruction can still be reached through the reference, so both states
  // have to be tested before it is given new work.
  RYAssetBundlesManager* Live() const {
    RYAssetBundlesManager* manager = manager_.get();
    return manager != nullptr && !manager->IsDestroyPending() ? manager : nullptr;
  }

  engine::Ref<RYAssetBundlesManager> manager_;
  CallbackRequestor callback_;
  std::vector<std::string> requested_;
};

// The worker exists from construction on, so listeners, declarations and debug settings can be
// forwarded before Awake or Setup has run.
RYAssetBundlesManager::RYAssetBundlesManager() : myWorker_(std::make_unique<Internal::RYAssetBundlesWorker>()) {}

// Destroying the unique_ptr needs the complete worker type, which is included above.
RYAssetBundlesManager::~RYAssetBundlesManager() = default;

// Registration comes before the static set-up so that a pause already in force reaches this
// manager before its worker is initialised.
void RYAssetBundlesManager::Awake() {
  importanceLevel_ = defaultImportanceLevel;
  myWorker_->SetDebugCanWork(debugAutoWork_);
  RYAssetBundlesControl::RegisterManager(this);
  // The lambda captures this, so the token is kept for OnDestroy to end the subscription before
  // the object goes.
  lowMemoryToken_ = engine::Application::lowMemory().Subscribe([this] { ApplicationOnLowMemory(); });
  if (isStatic) SetupInternal({}, defaultBehaviours, nullptr);
}

void RYAssetBundlesManager::Update() {
  // The pause holds back this per-frame step alone. Requests and settings still reach the worker,
  // and ForceToWork does not check the flag.
  if (!pause_) myWorker_->Work();
}

void RYAssetBundlesManager::SetPause(bool value) {
  pause_ = value;
  // The idle mark is cleared whether the pause starts or ends.
  engine::SetUpdateIdle(*this, false);
}

// The registry and the low-memory event let go first, so neither can call in once the worker is
// shut down. The worker object itself stays until the destructor, which lets a CallbackHold that
// ends later still call ForgetRequestor.
void RYAssetBundlesManager::OnDestroy() {
  RYAssetBundlesControl::UnregisterManager(this);
  engine::Application::lowMemory().Unsubscribe(lowMemoryToken_);
  lowMemoryToken_ = 0;
  myWorker_->Destroy();
}

void RYAssetBundlesManager::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("identifierName", identifierName);
  visitor.Field("isStatic", isStatic);
  visitor.Field("defaultImportanceLevel", defaultImportanceLevel);
  visitor.Field("defaultBehaviours", defaultBehaviours);
  visitor.Field("testEmulationParameters", testEmulationParameters);
}

// Runs directly from the low-memory event, so a paused manager frees memory too.
void RYAssetBundlesManager::ApplicationOnLowMemory() { myWorker_->FreeMemoryImmediate(); }

// The overloads differ in what they fill in: missing behaviours come from defaultBehaviours, and
// missing web criteria are passed on as null.
void RYAssetBundlesManager::Setup(const std::string& categoryPath) { SetupInternal(categoryPath, defaultBehaviours, nullptr); }

void RYAssetBundlesManager::Setup(const std::string& categoryPath, const DefaultBehaviours& newDefaultBehaviours) {
  SetupInternal(categoryPath, newDefaultBehaviours, nullptr);
}

void RYAssetBundlesManager::Setup(const std::string& categoryPath, const SetupWebOperationCriteria& criteria) {
  SetupInternal(categoryPath, defaultBehaviours, &criteria);
}

void RYAssetBundlesManager::Setup(const std::string& categoryPath, const DefaultBehaviours& newDefaultBehaviours,
                                  const SetupWebOperationCriteria& criteria) {
  SetupInternal(categoryPath, newDefaultBehaviours, &criteria);
}

// Resolves the category first and touches the worker last. Each early return leaves isInitialized_
// and the worker as they were, so a rejected call does not undo an earlier successful set-up.
void RYAssetBundlesManager::SetupInternal(const std::string& categoryPath, const DefaultBehaviours& behaviours,
                                          const SetupWebOperationCriteria* criteria) {
  currentDefaultBehaviours_ = behaviours;
  std::shared_ptr<CategoryDefinitionData> definition;
  if (isStatic) {
    // A static manager takes its category from the component already assigned and ignores
    // categoryPath; without a component or a definition there is nothing to set up.
    if (category == nullptr || !(definition = category->GetMyDefinition())) return;
    Internal::RYAssetBundlesCategoriesHandler::Subscribe(category);
  } else {
    if (categoryPath.empty()) return;
    auto data = std::make_shared<CategoryDefinitionData>(categoryPath);
    // The category name becomes the cache folder of its bundles: it may not climb out of it.
    if (!data->Category().empty() && !Internal::RYAssetBundlesPathSafety::IsSafeRelativeName(data->Category())) {
      engine::Debug::LogError("RYAssetBundlesManager " + identifierName + ": category path '" + categoryPath +
                              "' gives no usable category name");
      return;
    }
    category = Internal::RYAssetBundlesCategoriesHandler::Subscribe(*this, data, identifierName);
    // The definition is read back from the category, not taken from data: when another manager has
    // already made this category, its existing definition is the one both share.
    if (category == nullptr || !(definition = category->GetMyDefinition())) return;
  }
  isInitialized_ = true;
  // The worker has to know its definition and behaviours before Initialize starts it.
  myWorker_->Setup(this, definition, identifierName, behaviours.autoDownload, behaviours.autoLoad,
                   behaviours.ramHandlingCriteria.get(), criteria);
  myWorker_->Initialize();
}

// Before a set-up the behaviours are just stored; the worker is told once it has been initialised.
// Null changes nothing.
void RYAssetBundlesManager::ConfigureDefaultBehaviours(const DefaultBehaviours* newDefaultBehaviours) {
  if (newDefaultBehaviours == nullptr) return;
  currentDefaultBehaviours_ = *newDefaultBehaviours;
  if (!isInitialized_) return;
  myWorker_->ConfigureDefaultBehaviours(newDefaultBehaviours->autoDownload, newDefaultBehaviours->autoLoad,
                                        newDefaultBehaviours->ramHandlingCriteria);
}

void RYAssetBundlesManager::AddListener(IRYAssetBundlesListener* listener) { myWorker_->AddListener(listener); }
void RYAssetBundlesManager::RemoveListener(IRYAssetBundlesListener* listener) { myWorker_->RemoveListener(listener); }
void RYAssetBundlesManager::ForceToWork() { myWorker_->ForceToWork(); }
void RYAssetBundlesManager::CanWork() { myWorker_->CanWork(); }

void RYAssetBundlesManager::SetDebugCanWork(bool value) {
  // Kept here as well as in the worker because Awake pushes the stored flag again; a value set
  // before Awake would otherwise be lost.
  debugAutoWork_ = value;
  myWorker_->SetDebugCanWork(value);
}

void RYAssetBundlesManager::EnableOnDemandUnloads(bool value) { myWorker_->EnableOnDemandUnloads(value); }
void RYAssetBundlesManager::EnableUnloadsOnDemandOnce() { myWorker_->EnableUnloadsOnDemandOnce(); }
void RYAssetBundlesManager::ResetCurrentDownload() { myWorker_->ResetCurrentDownload(); }

// ---- declarations ----

void RYAssetBundlesManager::DeclareBundle(const std::string& bundleName, bool managed) {
  // Surrounding blanks would make a different name, so they are cut first; a name with nothing
  // left is not declared.
  const std::string name = Internal::RYAssetBundlesStringExtensions::Trim(bundleName);
  if (!name.empty()) myWorker_->DeclareBundle(name, managed);
}

void RYAssetBundlesManager::DeclareBundles(const std::vector<std::string>& bundleNames, bool managed) {
  for (const auto& name : bundleNames) {
    // Names already known are passed over, so a bulk declaration leaves their earlier managed
    // setting alone.
    if (!name.empty() && !myWorker_->BundleExists(name)) myWorker_->DeclareBundle(name, managed);
  }
}

void RYAssetBundlesManager::SetBundlePriority(const std::string& bundleName, PriorityLayer layer, int32_t grade,
                                              bool promoteOnly, bool silentDeclare) {
  myWorker_->SetBundlePriority(bundleName, layer, grade, promoteOnly, silentDeclare);
}

void RYAssetBundlesManager::SetBundlesPriority(const std::vector<std::string>& bundleNames, PriorityLayer layer,
                                               int32_t grade, bool promoteOnly, bool silentDeclare) {
  for (const auto& name : bundleNames) {
    // The first refusal ends the run: if b is refused in {a, b, c}, a keeps its new priority and c
    // is not touched.
    if (!myWorker_->SetBundlePriority(name, layer, grade, promoteOnly, silentDeclare)) return;
  }
}

void RYAssetBundlesManager::SetAllBundlesPriority(PriorityLayer layer, int32_t grade, bool promoteOnly) {
  myWorker_->SetAllBundlesPriority(layer, grade, promoteOnly);
}

void RYAssetBundlesManager::SetBundlePriorityLists(const std::vector<std::string>& highPriorityBundles,
                                                   const std::vector<std::string>& standardPriorityBundles) {
  myWorker_->SetBundlePriorityLists(highPriorityBundles, standardPriorityBundles);
}

// ---- disk ----

void RYAssetBundlesManager::SetBundleAsDownloadable(const std::string& bundleName, bool downloadable) {
  myWorker_->SetBundleAsDownloadable(bundleName, downloadable);
}

void RYAssetBundlesManager::SetBundlesAsDownloadable(const std::vector<std::string>& bundleNames, bool downloadable) {
  // Names are handled independently here, with no early stop.
  for (const auto& name : bundleNames) myWorker_->SetBundleAsDownloadable(name, downloadable);
}

void RYAssetBundlesManager::SetAllBundlesAsDownloadable(bool downloadable) { myWorker_->SetAllBundlesAsDownloadable(downloadable); }

void RYAssetBundlesManager::RequestClearBundle(const std::string& bundleName, bool clearAllDependentBundle) {
  myWorker_->RequestClearBundle(bundleName, clearAllDependentBundle);
}

void RYAssetBundlesManager::RequestClearBundles(const std::vector<std::string>& bundleNames, bool clearAllDependentBundle) {
  for (const auto& name : bundleNames) myWorker_->RequestClearBundle(name, clearAllDependentBundle);
}

void RYAssetBundlesManager::RequestClearAllBundles() { myWorker_->RequestClearAllBundles(); }

// ---- RAM ----

void RYAssetBundlesManager::SetLoadBundleByDefault(const std::string& bundleName, bool shouldBeLoaded) {
  myWorker_->SetLoadBundleByDefault(bundleName, shouldBeLoaded);
}

void RYAssetBundlesManager::SetLoadBundlesByDefault(const std::vector<std::string>& bundleNames, bool shouldBeLoaded) {
  for (const auto& name : bundleNames) myWorker_->SetLoadBundleByDefault(name, shouldBeLoaded);
}

void RYAssetBundlesManager::SetLoadAllBundlesByDefault(bool shouldBeLoaded) { myWorker_->SetLoadAllBundlesByDefault(shouldBeLoaded); }

// The requestor is passed as a plain pointer that the worker may call later, so it has to outlive
// its request or be withdrawn first.
void RYAssetBundlesManager::RequestLoadBundle(const std::string& bundleName, IBundleRequestor* requestor) {
  myWorker_->RequestLoadBundle(bundleName, requestor);
}

void RYAssetBundlesManager::RequestLoadBundles(const std::vector<std::string>& bundleNames, IBundleRequestor* requestor) {
  for (const auto& name : bundleNames) myWorker_->RequestLoadBundle(name, requestor);
}

void RYAssetBundlesManager::RequestLoadAllBundles(IBundleRequestor* requestor) { myWorker_->RequestLoadAllBundles(requestor); }

// Give the same requestor as in the load request: holds are told apart by that pointer, so another
// object's hold on the bundle is a separate one.
void RYAssetBundlesManager::RequestUnloadBundle(const std::string& bundleName, IBundleRequestor* requestor) {
  myWorker_->RequestUnloadBundle(bundleName, requestor);
}

void RYAssetBundlesManager::RequestUnloadBundles(const std::vector<std::string>& bundleNames, IBundleRequestor* requestor) {
  for (const auto& name : bundleNames) myWorker_->RequestUnloadBundle(name, requestor);
}

void RYAssetBundlesManager::RequestUnloadAllBundles(IBundleRequestor* requestor) { myWorker_->RequestUnloadAllBundles(requestor); }
// Takes no requestor, because a forced unload is not the withdrawal of one holder's request.
void RYAssetBundlesManager::RequestForcedUnloadBundle(const std::string& bundleName) { myWorker_->RequestForcedUnloadBundle(bundleName); }

void RYAssetBundlesManager::RequestForcedUnloadBundles(const std::vector<std::string>& bundleNames) {
  for (const auto& name : bundleNames) myWorker_->RequestForcedUnloadBundle(name);
}

void RYAssetBundlesManager::RequestForcedUnloadAllBundles() { myWorker_->RequestForcedUnloadAllBundles(); }

// The name is taken by value because the coroutine frame outlives the call; a reference to the
// caller's string could dangle after the first suspension. The requestor is still a plain pointer
// and must stay valid.
engine::Routine RYAssetBundlesManager::RequestAndWaitForLoadBundle(std::string bundleName, IBundleRequestor* requestor,
                                                                   bool canTriggerDownloadIfNeeded) {
  // An undeclared name ends the routine at once, without a frame's wait and without this code
  // telling the requestor.
  if (!myWorker_->BundleExists(bundleName)) co_return;
  CallbackHold hold(this, {bundleName});
  // Set before the load is requested, so the worker already sees the bundle as downloadable when
  // the request arrives.
  if (canTriggerDownloadIfNeeded) SetBundleAsDownloadable(bundleName, true);
  // Two separate holds are placed. When the routine ends, the CallbackHold withdraws its own and
  // the caller's stays, which keeps the bundle requested until the caller unloads it.
  RequestLoadBundle(bundleName, requestor);
  hold.Request(bundleName);
  while (hold.Waiting()) co_await engine::NextFrame{};
}

engine::Routine RYAssetBundlesManager::RequestAndWaitForLoadBundles(std::vector<std::string> bundleNames,
                                                                    IBundleRequestor* requestor,
                                                                    bool canTriggerDownloadIfNeeded) {
  // Repeats are removed in order of first appearance, {a, b, a} becoming {a, b}, so that no
  // requestor is entered twice for one bundle by this call.
  std::vector<std::string> distinct;
  for (const auto& name : bundleNames) {
    if (std::find(distinct.begin(), distinct.end(), name) == distinct.end()) distinct.push_back(name);
  }
  if (distinct.empty()) co_return;
  // The hold gets the full list before any request goes out. If a is answered while it is being
  // requested, b is still listed and the wait cannot finish early.
  CallbackHold hold(this, distinct);
  for (const auto& name : distinct) {
    if (!myWorker_->BundleExists(name)) {
      hold.Abandon(name);  // an undeclared name counts as a failure at once
      continue;
    }
    if (canTriggerDownloadIfNeeded) SetBundleAsDownloadable(name, true);
    // As in the single version, the caller's hold is separate from the one that ends with this
    // routine.
    RequestLoadBundle(name, requestor);
    hold.Request(name);
  }
  while (hold.Waiting()) co_await engine::NextFrame{};
}

// ---- queries ----

std::vector<std::string> RYAssetBundlesManager::GetDeclaredBundles() const { return myWorker_->GetDeclaredBundles(); }
std::vector<std::string> RYAssetBundlesManager::GetCachedBundles() const { return myWorker_->GetCachedBundles(); }
std::vector<std::string> RYAssetBundlesManager::GetInRamBundles() const { return myWorker_->GetInRamBundles(); }
bool RYAssetBundlesManager::BundleExists(const std::string& bundleName) const { return myWorker_->BundleExists(bundleName); }
bool RYAssetBundlesManager::IsBundleInRam(const std::string& bundleName) const { return myWorker_->IsBundleInRam(bundleName); }
bool RYAssetBundlesManager::IsBundleInCache(const std::string& bundleName) const { return myWorker_->IsBundleInCache(bundleName); }

bool RYAssetBundlesManager::AreAllBundlesInRam(const std::vector<std::string>& bundleNames) const {
  // all_of is true for an empty range, so without this check a caller naming no bundles would be
  // told they are loaded.
  if (bundleNames.empty()) return false;
  return std::all_of(bundleNames.begin(), bundleNames.end(), [this](const auto& n) { return IsBundleInRam(n); });
}

bool RYAssetBundlesManager::AreAllBundlesInCache(const std::vector<std::string>& bundleNames) const {
  // No names means false here too, not the vacuous true of all_of.
  if (bundleNames.empty()) return false;
  return std::all_of(bundleNames.begin(), bundleNames.end(), [this](const auto& n) { return IsBundleInCache(n); });
}

std::optional<std::vector<std::string>> RYAssetBundlesManager::GetBundleDependencies(const std::string& bundleName,
                                                                                     bool directOnly) const {
  return myWorker_->GetBundleDependencies(bundleName, directOnly);
}

std::shared_ptr<AssetBundleLoadedData> RYAssetBundlesManager::GetBundleLoadedData(const std::string& bundleName) const {
  return myWorker_->GetBundleLoadedData(bundleName);
}

std::optional<std::vector<std::shared_ptr<engine::BundleAsset>>> RYAssetBundlesManager::GetManagedBundleContentLoadedData(
    const std::string& bundleName) const {
  // dynamic_cast turns both a null pointer and data of another kind into null, so nullopt means
  // either not loaded or not managed content. The asset list is returned as a copy.
  if (auto* content = dynamic_cast<ContentBundleLoadedData*>(GetBundleLoadedData(bundleName).get())) return content->allAssets;
  return std::nullopt;
}

std::optional<std::vector<std::string>> RYAssetBundlesManager::GetSceneBundleLoadedData(const std::string& bundleName) const {
  // Same rule: a bundle holding assets gives nullopt, not an empty list of scenes.
  if (auto* scenes = dynamic_cast<SceneBundleLoadedData*>(GetBundleLoadedData(bundleName).get())) return scenes->sceneNames;
  return std::nullopt;
}

std::shared_ptr<engine::AssetBundle> RYAssetBundlesManager::GetUnmanagedBundleReference(const std::string& bundleName) const {
  // Returns a shared reference, so the caller's copy keeps the AssetBundle object alive on its own
  // account.
  if (auto* unmanaged = dynamic_cast<UnmanagedBundleLoadedData*>(GetBundleLoadedData(bundleName).get())) {
    return unmanaged->assetBundleReference;
  }
  return nullptr;
}

float RYAssetBundlesManager::GetDownloadProgress(const std::string& bundleName) const { return myWorker_->GetDownloadProgress(bundleName); }
float RYAssetBundlesManager::GetLoadProgress(const std::string& bundleName) const { return myWorker_->GetLoadProgress(bundleName); }
float RYAssetBundlesManager::GetUnloadProgress(const std::string& bundleName) const { return myWorker_->GetUnloadProgress(bundleName); }
float RYAssetBundlesManager::GetDeleteProgress(const std::string& bundleName) const { return myWorker_->GetDeleteProgress(bundleName); }
// A null list marks the overload without names. The overloads with names pass an address even for
// an empty vector, so the worker can tell the two cases apart.
float RYAssetBundlesManager::GetDownloadProgress() const {
  return myWorker_->GetOperationProgress(Internal::Operation::Download, nullptr);
}
float RYAssetBundlesManager::GetLoadProgress() const { return myWorker_->GetOperationProgress(Internal::Operation::Load, nullptr); }
float RYAssetBundlesManager::GetDownloadProgress(const std::vector<std::string>& bundleNames) const {
  return myWorker_->GetOperationProgress(Internal::Operation::Download, &bundleNames);
}
float RYAssetBundlesManager::GetLoadProgress(const std::vector<std::string>& bundleNames) const {
  return myWorker_->GetOperationProgress(Internal::Operation::Load, &bundleNames);
}
float RYAssetBundlesManager::GetUnloadProgress(const std::vector<std::string>& bundleNames) const {
  return myWorker_->GetOperationProgress(Internal::Operation::Unload, &bundleNames);
}
float RYAssetBundlesManager::GetDeleteProgress(const std::vector<std::string>& bundleNames) const {
  return myWorker_->GetOperationProgress(Internal::Operation::Delete, &bundleNames);
}

// Until a set-up has succeeded the answer is false and the worker is not asked.
bool RYAssetBundlesManager::IsWorking() const { return isInitialized_ && myWorker_->IsWorking(); }
// Being set up is not enough: the worker must also have its manifest ready.
bool RYAssetBundlesManager::IsReady() const { return isInitialized_ && myWorker_->IsManifestReady(); }

PriorityLayer RYAssetBundlesManager::GetCurrentPriorityLayer() const { return myWorker_->CurrentPriorityLayer(); }
PriorityLayer RYAssetBundlesManager::GetMaxPriorityLayer() const { return myWorker_->MaxPriorityLayer(); }

std::vector<std::string> RYAssetBundlesManager::GetBundlesByPriority(PriorityLayer layer) const {
  return myWorker_->GetBundlesByPriority(layer);
}

std::optional<std::vector<std::string>> RYAssetBundlesManager::GetFilteredBundles(BundleStateFilter stateFilters,
                                                                                  BundleDeclarationFilter declarationFlags,
                                                                                  std::optional<PriorityLayer> layer) const {
  return myWorker_->GetFilteredBundles(stateFilters, declarationFlags, layer);
}

bool RYAssetBundlesManager::HasCompromisedDownloads() const { return myWorker_->HasCompromisedDownloads(); }
bool RYAssetBundlesManager::HasCompromisedLoads() const { return myWorker_->HasCompromisedLoads(); }
int32_t RYAssetBundlesManager::GetNumberOfElementsData() const { return myWorker_->GetNumberOfElementsData(); }
std::vector<AssetBundleUsageContainer> RYAssetBundlesManager::GetElementsData() const { return myWorker_->GetElementsData(); }

// The pointer is borrowed from the definition held by the category component, so it should not be
// kept beyond a change of category or definition. It is null before a category is assigned, which
// the lookup by category name checks for.
CategoryDefinitionData* RYAssetBundlesManager::Category() const {
  return category ? category->GetMyDefinition().get() : nullptr;
}

// Takes effect when emulation is on and the delay is positive. A delay of 0.5 gives 0.5 when
// enabled and 0 when disabled, and -1 gives 0 either way, so callers never get a negative wait.
float RYAssetBundlesManager::EmulatedDiskDelay() const {
  return testEmulationParameters.enableTestEmulation && testEmulationParameters.diskDelayPerBundle > 0.0f
             ? testEmulationParameters.diskDelayPerBundle
             : 0.0f;
}

// Follows the same rule with its own field, so disk and network delays can be emulated separately
// under the one switch.
float RYAssetBundlesManager::EmulatedNetworkDelay() const {
  return testEmulationParameters.enableTestEmulation && testEmulationParameters.networkDelayPerPackage > 0.0f
             ? testEmulationParameters.networkDelayPerPackage
             : 0.0f;
}

}  // namespace Quillon::RYAssetBundles

ENGINE_REGISTER_ENUM(Quillon::RYAssetBundles::RAMHandlingCriteria::UnloadingCriteria, Always, IfExceedMemoryBudget, OnDemand,
                     Never);
ENGINE_REGISTER_TYPE(Quillon::RYAssetBundles::RYAssetBundlesManager, engine::Component);
