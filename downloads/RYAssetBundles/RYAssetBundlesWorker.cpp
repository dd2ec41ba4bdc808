// The worker's per-frame machine: life cycle with the manifest, the choice and start of the next
// operation, the operator's callbacks and what they announce, unloading and low memory.

#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"

#include <algorithm>
#include <stdexcept>

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/UpdateIdle.h"

namespace Quillon::RYAssetBundles::Internal {

namespace {
// CategoryName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kEmpty;

// Compares addresses, so a state is excluded as an object and not by its name.
bool Excluded(const std::vector<const AssetBundleState*>& exclusions, const AssetBundleState* state) {
  return std::find(exclusions.begin(), exclusions.end(), state) != exclusions.end();
}

// Downloads and loads keep separate error counts. The other operations have none and give null,
// which callers must test for.
const CumulativeErrors* ErrorsFor(const AssetBundleState& state, Operation operation) {
  if (operation == Operation::Download) return &state.storingErrors;
  if (operation == Operation::Load) return &state.loadingErrors;
  return nullptr;
}
}  // namespace

// The names are picked by the enum's number, so their order has to follow the declaration of
// Operation. Missing candidates print as empty text.
std::string WorkerOngoingOperation::ToString() const {
  static const char* kNames[] = {"Download", "Load", "Unload", "Delete", "ResolvePendingUnload"};
  return std::string("Ongoing: ") + (ongoing ? "True" : "False") + ", Operation: " +
         kNames[static_cast<int32_t>(operation)] + ", ElectedCandidate: " +
         (electedCandidate ? electedCandidate->ToString() : std::string()) + ", OperationalCandidate: " +
         (operationalCandidate ? operationalCandidate->ToString() : std::string());
}

// After a pending unload has been resolved, loads get their turn first; any other last operation,
// or none, gives the standard order.
const std::array<Operation, 5>& RYAssetBundlesWorker::GetOperationsOrder(std::optional<Operation> lastOperation) {
  if (lastOperation == Operation::ResolvePendingUnload) return load_first_operations_order;
  return standard_operations_order;
}

// ---- life cycle ----

void RYAssetBundlesWorker::Setup(RYAssetBundlesManager* manager, std::shared_ptr<CategoryDefinitionData> category,
                                 const std::string& identifierName, bool autoDownload, bool autoLoad,
                                 const RAMHandlingCriteria* ramHandlingCriteria,
                                 const SetupWebOperationCriteria* webCriteria) {
  // Only stores what is passed in. Nothing is subscribed and no work begins until Initialize is
  // called, which requires setupDone_.
  myManager_ = manager;
  categoryData_ = std::move(category);
  identifierName_ = identifierName;
  autoDownload_ = autoDownload;
  autoLoad_ = autoLoad;
  ramHandlingCriteria_ = std::make_shared<RAMHandlingCriteria>(ramHandlingCriteria);
  setupWebOperationCriteria_ = webCriteria ? *webCriteria : SetupWebOperationCriteria{};
  setupDone_ = true;
}

// Can be called again: an earlier subscription is dropped and all bundle data, usages and the
// current operation start afresh. Subscribing comes last, so that callbacks from the operator meet
// the new state and not the old one.
void RYAssetBundlesWorker::Initialize() {
  if (!setupDone_) throw std::logic_error("A RYAssetBundleWorker cannot be initialized before Setup has been called");
  if (initialized_ && RYAssetBundlesOperator::Exists()) RYAssetBundlesOperator::Instance()->Unsubscribe(this, CategoryName());
  dataHolder_ = BundleDataHolder{};
  packageUsages_.clear();
  usageByState_.clear();
  ongoingOperation_ = WorkerOngoingOperation{};
  refreshCacheBundle_.clear();
  manifestReady_ = false;
  isInitializingManifests_ = false;
  // The subscription below counts as the first attempt; OnManifestInitFailed compares this number
  // with the maximum.
  setupWebOperationAttempt_ = 1;
  setupWebOperationStartTime_ = engine::Time::realtimeSinceStartup();
  MarkWork();
  // A time below zero lets FreeMemoryImmediate run even when the engine's clock still stands at 0.
  lastFreeMemoryOperationTime_ = -1.0f;
  initialized_ = true;
  if (auto* op = RYAssetBundlesOperator::Instance()) op->Subscribe(this, categoryData_);
}

// Must follow any change that could make an operation possible. Work returns at once while the
// flag is off, and the manager's update may be idle, so the change would otherwise go unnoticed.
void RYAssetBundlesWorker::MarkWork() {
  hasSomethingToDo_ = true;
  if (myManager_ != nullptr) engine::SetUpdateIdle(*myManager_, false);
}

void RYAssetBundlesWorker::Destroy() {
  // Existence is asked first, so that tearing down does not reach for an operator that has already
  // gone.
  if (initialized_ && RYAssetBundlesOperator::Exists()) RYAssetBundlesOperator::Instance()->Unsubscribe(this, CategoryName());
}

const std::string& RYAssetBundlesWorker::CategoryName() const {
  return categoryData_ ? categoryData_->Category() : kEmpty;
}

int32_t RYAssetBundlesWorker::ImportanceLevel() const {
  // Without Setup or a manager the level is -1.
  return setupDone_ && myManager_ ? myManager_->ImportanceLevel() : -1;
}

void RYAssetBundlesWorker::LogError(const std::string& text) const { engine::Debug::LogError(identifierName_ + ": " + text); }

// States are looked up by address. An untracked or null state gives null, so callers that
// dereference the result rely on having a state the worker tracks.
PackageUsage* RYAssetBundlesWorker::UsageOf(const AssetBundleState* state) const {
  auto it = usageByState_.find(state);
  return it == usageByState_.end() ? nullptr : it->second;
}

// Turns bytes into whole mebibytes: 314572800 bytes become 307200 and then 300. The memory budget
// it is compared with is therefore in the same unit.
int64_t RYAssetBundlesWorker::GetUsedRam() { return (engine::Application::totalAllocatedMemory() >> 10) / 1024; }

// Decides whether bundles waiting for unloading may really leave RAM now. Missing criteria count
// as Always.
bool RYAssetBundlesWorker::ShouldResolvePendingUnload() const {
  using Criteria = RAMHandlingCriteria::UnloadingCriteria;
  switch (ramHandlingCriteria_ ? ramHandlingCriteria_->unloadingCriteria : Criteria::Always) {
    case Criteria::Always: return true;
    // Exactly at the budget nothing is unloaded; usage has to exceed it.
    case Criteria::IfExceedMemoryBudget: return GetUsedRam() > ramHandlingCriteria_->memoryBudget;
    case Criteria::OnDemand: return onDemandUnloadEnabled_;
    case Criteria::Never: return false;
  }
  return false;
}

// ---- manifest ----

void RYAssetBundlesWorker::OnManifestInitializationStarted() {
  // Work does nothing while the manifest is not ready, so no operation is chosen from lists that
  // are about to change.
  manifestReady_ = false;
  isInitializingManifests_ = true;
  // Marks each known state as outdated, so that it is worked out anew when the manifest is
  // complete.
  for (const auto& state : dataHolder_.GetAllBundles()) state->stateComputed = false;
  if (myManager_) myManager_->OnManifestInitializationStarted();
}

// Recomputes the outdated states, informs the manager and then begins to work in the same call
// unless the manager is paused.
void RYAssetBundlesWorker::OnManifestInitCompleted() {
  manifestReady_ = true;
  isInitializingManifests_ = false;
  // States of dependencies found now are appended while walking: go by position.
  for (size_t i = 0; i < dataHolder_.GetAllBundles().size(); ++i) {
    // The pointer is copied, so it stays valid if the list grows during the refresh.
    const auto state = dataHolder_.GetAllBundles()[i];
    if (!state->stateComputed) RefreshAssetBundleState(state);
  }
  MarkWork();
  if (myManager_) myManager_->OnManifestInitializationCompleted();
  if (myManager_ && !myManager_->IsPaused()) Work();
}

void RYAssetBundlesWorker::OnManifestInitFailed(RYDownloader::ErrorReason /*reason*/) {
  manifestReady_ = false;
  isInitializingManifests_ = false;
  const float elapsed = engine::Time::realtimeSinceStartup() - setupWebOperationStartTime_;
  // With maxAttempts at 3, the first and second failures subscribe again and the third is
  // reported, since 3 < 3 is false. A failure after the time limit, measured in real time from
  // Initialize, is reported whatever the count.
  if (setupWebOperationAttempt_ < setupWebOperationCriteria_.maxAttempts &&
      elapsed <= setupWebOperationCriteria_.timeoutInSeconds) {
    ++setupWebOperationAttempt_;
    // Subscribing again is what asks for the manifest once more; the manager is not told about
    // this failure.
    if (auto* op = RYAssetBundlesOperator::Instance()) op->Subscribe(this, categoryData_);
    return;
  }
  if (myManager_) myManager_->OnManifestInitializationFailed();
}

// Brings one state in line with what the operator has on disk and in RAM, then links it to its
// dependencies. Clearing the errors gives a bundle that had been given up another chance under the
// new manifest.
void RYAssetBundlesWorker::RefreshAssetBundleState(const AssetBundleStatePtr& state) {
  state->loadingCompromizedBecauseOfStoring = false;
  state->storingErrors.ClearErrorPoints();
  state->loadingErrors.ClearErrorPoints();
  state->cacheRefreshErrors.ClearErrorPoints();
  auto* op = RYAssetBundlesOperator::Instance();
  const std::string& category = CategoryName();
  state->storingState =
      op && op->IsInCache(category, state->bundleName, true) ? StoringState::InCache : StoringState::NotPresent;
  if (!op || !op->IsInRam(category, state->bundleName)) {
    // A bundle that waits for unloading is still in RAM for the operator, so that state is kept
    // instead of being turned back into InRam.
    state->loadingState = LoadingState::NotLoaded;
  } else if (state->loadingState != LoadingState::WaitForUnloading) {
    state->loadingState = LoadingState::InRam;
  }
  if (op) {
    // A missing value means the operator has no answer, and the links stay as they are; an empty
    // list is an answer. Missing dependencies are declared first, so that they have states when
    // the links are made.
    if (auto dependencies = op->GetDirectDependencies(category, state->bundleName)) {
      DeclareMissingDependencies(*dependencies);
      dataHolder_.AddDependencies(state->bundleName, *dependencies);
    }
  }
  // What is already stored or loaded counts as a user of its dependencies, which keeps them from
  // being deleted or unloaded beneath it.
  if (state->storingState == StoringState::InCache) AddCacheUsageToDependencies(state);
  if (state->loadingState == LoadingState::InRam) AddRamUsageToDependencies(state);
  state->stateComputed = true;
}

// ---- work ----

void RYAssetBundlesWorker::Work() {
  // One operation runs at a time: while one is ongoing nothing new is chosen, and its callback
  // ends it.
  if (!initialized_ || !hasSomethingToDo_ || ongoingOperation_.ongoing || !manifestReady_) return;
  // When work is switched off for debugging, the second flag lets a single call through and is
  // used up by it.
  if (!debugCanWork_) {
    if (!debugWorkThisFrame_) return;
    debugWorkThisFrame_ = false;
  }
  // A suspect cached copy is dealt with before anything else. The name is cleared first so that
  // the request is handled once, and the deletion happens only if the bundle's usage still asks
  // for it.
  if (!refreshCacheBundle_.empty()) {
    const auto state = dataHolder_.GetBundle(refreshCacheBundle_);
    refreshCacheBundle_.clear();
    if (state && UsageOf(state.get())->ShouldBeDeleted()) EvaluateNextOperation(Operation::Delete, state);
    return;
  }
  const auto& order = ongoingOperation_.operationalCandidate ? GetOperationsOrder(ongoingOperation_.operation)
                                                             : standard_operations_order;
  bool remaining = false;
  for (Operation operation : order) {
    if (operation == Operation::ResolvePendingUnload && !ShouldResolvePendingUnload()) continue;
    // The first operation that starts ends the call. Candidates held back by errors or blocked by
    // a dependency do not stop the search, but they keep the worker awake to try again.
    switch (EvaluateNextOperation(operation, nullptr)) {
      case CandidateEvaluationResult::Found: return;
      case CandidateEvaluationResult::FoundWithErrors:
      case CandidateEvaluationResult::Excluded: remaining = true; break;
      case CandidateEvaluationResult::NotFound: break;
    }
  }
  if (remaining) return;
  // Cleared before the manager is told, so that new work marked from inside that call is not wiped
  // out.
  hasSomethingToDo_ = false;
  if (myManager_) myManager_->OnCurrentWorkDone();
  // An unload asked for on demand lasts until there is nothing left to do and then switches itself
  // off.
  if (onDemandUnloadDisableWhenFinished_) {
    onDemandUnloadEnabled_ = false;
    onDemandUnloadDisableWhenFinished_ = false;
  }
}

// A modifier borrowed from a more urgent dependant takes the place of the bundle's own priority.
// The result is a reference into live data, so it should not be kept past a change of the
// modifier.
const BundlePriority& RYAssetBundlesWorker::VisiblePriority(const AssetBundleState& state) const {
  const PackageUsage* usage = UsageOf(&state);
  return usage && usage->GetPriorityModifier() ? *usage->GetPriorityModifier() : state.priority;
}

// Tells whether a bundle needs this operation and can take it, judged by its own state and usage;
// its dependencies are looked at elsewhere.
bool RYAssetBundlesWorker::EvaluateCandidate(const AssetBundleState& state, Operation operation,
                                             const Exclusions& exclusions) const {
  if (!exclusions.empty() && Excluded(exclusions, &state)) return false;
  // Cheap state tests first: most bundles need nothing most of the time.
  switch (operation) {
    case Operation::Download:
      return state.storingState == StoringState::NotPresent && !state.storingErrors.IsCompromised() &&
             UsageOf(&state)->ShouldBeDownloaded();
    case Operation::Load: {
      if (state.storingState != StoringState::InCache || state.loadingErrors.IsCompromised()) return false;
      const LoadingState s = state.loadingState;
      // A bundle waiting for unloading can be asked for again before it goes. One already in RAM
      // fits only if it is managed but was loaded without its content, which then has to be
      // loaded.
      const bool stateFits = s == LoadingState::NotLoaded || s == LoadingState::WaitForLoading ||
                             s == LoadingState::WaitForUnloading ||
                             (s == LoadingState::InRam && state.managed && !state.loadedDataIsManaged);
      return stateFits && UsageOf(&state)->ShouldBeInRam();
    }
    case Operation::Unload: return state.loadingState == LoadingState::InRam && !UsageOf(&state)->ShouldBeInRam();
    case Operation::Delete: return state.storingState == StoringState::InCache && UsageOf(&state)->ShouldBeDeleted();
    case Operation::ResolvePendingUnload:
      return state.loadingState == LoadingState::WaitForUnloading && !UsageOf(&state)->ShouldBeInRam();
  }
  return false;
}

// Tells whether a dependency stands in the way of its dependant. It passes if it already has what
// is needed or can still get it; a false answer blocks the whole chain above it.
bool RYAssetBundlesWorker::EvaluateCandidateFeasibility(const AssetBundleState& dependency, Operation operation,
                                                        const Exclusions& exclusions) const {
  if (Excluded(exclusions, &dependency)) return false;
  if (operation == Operation::Download) {
    return dependency.storingState == StoringState::InCache || EvaluateCandidate(dependency, operation, exclusions);
  }
  if (operation == Operation::Load) {
    if (dependency.loadingErrors.IsCompromised()) return false;
    if (dependency.loadingState == LoadingState::InRam) return true;
    if (dependency.storingState != StoringState::InCache) return false;
    const LoadingState s = dependency.loadingState;
    return s == LoadingState::WaitForLoading ||
           ((s == LoadingState::NotLoaded || s == LoadingState::WaitForUnloading) && UsageOf(&dependency)->ShouldBeInRam());
  }
  return true;
}

bool RYAssetBundlesWorker::IsBetter(const AssetBundleState& candidate, const AssetBundleState& best,
                                    Operation operation) const {
  if (operation == Operation::ResolvePendingUnload) return false;
  const BundlePriority& mine = VisiblePriority(candidate);
  const BundlePriority& theirs = best.priority;
  // Negative grades count as equal to each other, so -1 and -5 in one layer are a tie and the
  // errors and request order decide.
  const bool equal = mine.layer == theirs.layer && (mine.grade == theirs.grade || (mine.grade < 0 && theirs.grade < 0));
  const CumulativeErrors* mineErrors = ErrorsFor(candidate, operation);
  const CumulativeErrors* theirErrors = ErrorsFor(best, operation);
  // With different priorities a bundle with consecutive errors gives way to one without, even if
  // it is the more important; otherwise a failing bundle could hold up the rest.
  if (!equal) {
    if (mineErrors != nullptr) {
      const bool mineConsecutive = mineErrors->HasConsecutiveErrors();
      const bool theirConsecutive = theirErrors->HasConsecutiveErrors();
      if (mineConsecutive && !theirConsecutive) return false;
      if (!mineConsecutive && theirConsecutive) return true;
    }
    return mine > theirs;
  }
  // In a tie the bundle without errors goes first, then the one without consecutive errors.
  if (mineErrors != nullptr) {
    if (!mineErrors->HasErrors() && theirErrors->HasErrors()) return true;
    if (!mineErrors->HasConsecutiveErrors() && theirErrors->HasConsecutiveErrors()) return true;
  }
  // The last resort is the order of the requests: cache changes for downloads and deletions,
  // requestor changes for loads and unloads.
  const PackageUsage& mineUsage = *UsageOf(&candidate);
  const PackageUsage& theirUsage = *UsageOf(&best);
  if (operation == Operation::Download || operation == Operation::Delete) {
    return mineUsage.GetCacheChangeWasRequestedFirst(theirUsage);
  }
  return mineUsage.GetRequestorChangeHappenedFirst(theirUsage);
}

// One pass over all bundles. The first fit stays unless a later one is strictly better, so full
// ties keep the order of the list.
AssetBundleStatePtr RYAssetBundlesWorker::ComputeElectedCandidate(Operation operation, const Exclusions& exclusions) const {
  AssetBundleStatePtr best;
  for (const auto& state : dataHolder_.GetAllBundles()) {
    if (!EvaluateCandidate(*state, operation, exclusions)) continue;
    if (!best || IsBetter(*state, *best, operation)) best = state;
  }
  return best;
}

// Chooses a bundle and starts the operation on it or on a dependency that must come first. If b
// needs a and neither is stored, b is elected but a is downloaded; b's turn comes in a later call.
// A desired candidate skips the election.
RYAssetBundlesWorker::CandidateEvaluationResult RYAssetBundlesWorker::EvaluateNextOperation(
    Operation operation, const AssetBundleStatePtr& desiredCandidate) {
  // Each blocked round adds at least the elected bundle here, and excluded bundles are not elected
  // again, so the search comes to an end.
  Exclusions exclusions;
  while (true) {
    const AssetBundleStatePtr elected = desiredCandidate ? desiredCandidate : ComputeElectedCandidate(operation, exclusions);
    if (!elected) return exclusions.empty() ? CandidateEvaluationResult::NotFound : CandidateEvaluationResult::Excluded;

    // Descend to the deepest dependency that needs the operation first.
    std::vector<AssetBundleStatePtr> chain;
    AssetBundleStatePtr current = elected;
    AssetBundleStatePtr blocking;
    AssetBundleStatePtr operational;
    while (true) {
      // The usage is registered before the dependencies are examined, because whether a dependency
      // should be downloaded or in RAM can depend on having a dependant.
      if (operation == Operation::Load && (!current->loadedData || current->loadingState == LoadingState::WaitForUnloading)) {
        AddRamUsageToDependencies(current);
      } else if (operation == Operation::Download) {
        AddCacheUsageToDependencies(current);
      }
      chain.push_back(current);
      // Unloading and deleting act on the elected bundle itself; no dependency has to go first.
      if (operation != Operation::Download && operation != Operation::Load) {
        operational = current;
        break;
      }
      AssetBundleStatePtr next;
      if (const auto* dependencies = dataHolder_.GetDirectDependencies(current->bundleName)) {
        for (const auto& dependency : *dependencies) {
          // A dependency cycle ends where a bundle of the chain comes again.
          if (std::find(chain.begin(), chain.end(), dependency) != chain.end()) continue;
          if (!EvaluateCandidateFeasibility(*dependency, operation, exclusions)) {
            blocking = dependency;
            break;
          }
          // Exclusions can be left empty here, since the feasibility test above has already turned
          // excluded dependencies away.
          if (EvaluateCandidate(*dependency, operation, {})) {
            next = dependency;
            break;
          }
        }
      }
      if (blocking) break;
      if (!next) {
        operational = current;
        break;
      }
      current = next;
    }

    if (blocking) {
      // A blocker that was given up dooms the chain, while one that is merely not ready only
      // postpones it.
      const bool compromised = operation == Operation::Download ? blocking->storingErrors.IsCompromised()
                                                                : blocking->loadingErrors.IsCompromised();
      // Lends the elected bundle's priority to the blocker, so that it is not kept waiting behind
      // less important bundles.
      if (!compromised) UsageOf(blocking.get())->AddPriorityModifier(elected->priority);
      const bool lastHasNoData = !chain.back()->loadedData;
      std::vector<AssetBundleStatePtr> givenUp;
      // Goes from the deepest bundle back to the elected one and takes back the usages registered
      // on the way down, or dependencies would be held for an operation that does not happen.
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const AssetBundleStatePtr& member = *it;
        CumulativeErrors& errors = operation == Operation::Load ? member->loadingErrors : member->storingErrors;
        if (operation == Operation::Load) {
          if (lastHasNoData) RemoveRamUsageFromDependencies(member, false);
        } else {
          RemoveCacheUsageFromDependencies(member);
        }
        // Only bundles newly given up are collected, so one that was compromised before is not
        // reported again.
        if (compromised && !errors.IsCompromised()) {
          errors.Compromise();
          givenUp.push_back(member);
        }
        exclusions.push_back(member.get());
      }
      // Given up here rather than by a failure of its own, a bundle is still reported once like
      // one: whoever asked for it would otherwise wait for ever.
      for (const auto& member : givenUp) {
        if (operation == Operation::Load) {
          AnnounceLoadAbandoned(member);
        } else {
          AnnounceDownloadFailed(member);
        }
      }
      // With a fixed candidate another round would meet the same blocker, so the call ends here.
      if (desiredCandidate) return CandidateEvaluationResult::Excluded;
      continue;
    }

    // Bundles that keep failing are spaced out in time. Nothing is started, but the result keeps
    // the worker awake, so the bundle is tried again when the interval has passed.
    if (const CumulativeErrors* errors = ErrorsFor(*elected, operation); errors && errors->HasConsecutiveErrors()) {
      const float now = engine::Time::time();
      if (now - lastOperationWithErrorsDoneAt_ < kSecondsBetweenOperationsWithErrors) {
        return CandidateEvaluationResult::FoundWithErrors;
      }
      lastOperationWithErrorsDoneAt_ = now;
    }

    const BundlePriority& electedPriority = VisiblePriority(*elected);
    const BundlePriority& operationalPriority = VisiblePriority(*operational);
    // The record is filled in before ExecuteOperation, because a callback is accepted only if it
    // matches the ongoing operation.
    ongoingOperation_.ongoing = true;
    ongoingOperation_.operation = operation;
    ongoingOperation_.electedCandidate = elected;
    ongoingOperation_.operationalCandidate = operational;
    // Uses the higher of the two priorities, so a dependency fetched for an important bundle
    // counts as equally important. It is read before the modifier is removed below, since the
    // references may point at that modifier.
    ongoingOperation_.priority = electedPriority >= operationalPriority ? electedPriority : operationalPriority;
    PackageUsage* usage = UsageOf(operational.get());
    if (operation == Operation::Download || operation == Operation::Delete) {
      usage->NotifyCacheOperationStarted();
      usage->RemovePriorityModifier();
    } else {
      usage->NotifyRamOperationStarted();
    }
    ExecuteOperation();
    return CandidateEvaluationResult::Found;
  }
}

// Puts the bundle into a passing state such as Downloading or Loading before it calls the
// operator. The candidate tests do not accept those states, so the bundle is not chosen again for
// the same work meanwhile.
void RYAssetBundlesWorker::ExecuteOperation() {
  auto* op = RYAssetBundlesOperator::Instance();
  const AssetBundleStatePtr bundle = ongoingOperation_.operationalCandidate;
  const std::string& category = CategoryName();
  switch (ongoingOperation_.operation) {
    case Operation::Download:
      bundle->storingState = StoringState::Downloading;
      if (op) op->DownloadBundle(categoryData_, bundle->bundleName, this, myManager_ ? myManager_->EmulatedNetworkDelay() : 0.0f);
      break;
    case Operation::Load:
      bundle->loadingState = LoadingState::Loading;
      if (op) op->LoadBundle(category, bundle->bundleName, bundle->managed, myManager_ ? myManager_->EmulatedDiskDelay() : 0.0f);
      break;
    // Needs no operator: the bundle is only marked as waiting, and the operation ends at once. Its
    // memory is given back later by ResolvePendingUnload, which leaves time for a new request to
    // keep it.
    case Operation::Unload:
      EvaluateUnloadState(bundle, false);
      EndOperation();
      break;
    case Operation::Delete:
      bundle->storingState = StoringState::Clearing;
      if (op) op->RemoveBundle(category, bundle->bundleName, true);
      break;
    case Operation::ResolvePendingUnload:
      bundle->loadingState = LoadingState::Unloading;
      if (op) op->UnloadBundle(category, bundle->bundleName, false);
      break;
  }
}

// ---- dependants ----

void RYAssetBundlesWorker::AddRamUsageToDependencies(const AssetBundleStatePtr& state) {
  if (const auto* dependencies = dataHolder_.GetDirectDependencies(state->bundleName)) {
    for (const auto& dependency : *dependencies) UsageOf(dependency.get())->AddRamDependentBundle(state);
  }
}

void RYAssetBundlesWorker::AddCacheUsageToDependencies(const AssetBundleStatePtr& state) {
  if (const auto* dependencies = dataHolder_.GetDirectDependencies(state->bundleName)) {
    for (const auto& dependency : *dependencies) UsageOf(dependency.get())->AddCacheDependentBundle(state);
  }
}

void RYAssetBundlesWorker::RemoveRamUsageFromDependencies(const AssetBundleStatePtr& state,
                                                          bool propagateToNotLoadedDependencies, int32_t depth) {
  const auto* dependencies = dataHolder_.GetDirectDependencies(state->bundleName);
  // A dependency cycle cannot walk deeper than there are bundles.
  if (dependencies == nullptr || depth > dataHolder_.GetBundlesCount()) return;
  // Works on a copy, so the walk does not depend on the stored list while the function calls
  // itself.
  const auto copy = *dependencies;
  for (const auto& dependency : copy) {
    PackageUsage* usage = UsageOf(dependency.get());
    // A dependency that did not list this bundle has nothing to give back, so the walk stops
    // there.
    if (!usage->RemoveRamDependentBundle(state)) continue;
    // Goes deeper only through dependencies that are not loaded and no longer wanted. Loaded ones
    // release their own dependencies when they are unloaded.
    if (propagateToNotLoadedDependencies && dependency->loadingState == LoadingState::NotLoaded && !usage->ShouldBeInRam()) {
      RemoveRamUsageFromDependencies(dependency, true, depth + 1);
    }
  }
}

// Takes the bundle off its direct dependencies' lists of cache users, for example after it was
// deleted or its download was aborted.
void RYAssetBundlesWorker::RemoveCacheUsageFromDependencies(const AssetBundleStatePtr& state) {
  const auto* dependencies = dataHolder_.GetDirectDependencies(state->bundleName);
  if (dependencies == nullptr) return;
  for (const auto& dependency : *dependencies) {
    PackageUsage* usage = UsageOf(dependency.get());
    usage->RemoveCacheDependentBundle(state);
    // Files that only served other bundles leave the disk once nothing needs them.
    if (dependency->dependencyOnly && usage->GetNumberOfCacheDependentBundles() == 0) usage->SetShouldBeDeleted(true);
  }
}

// ---- unloading ----

void RYAssetBundlesWorker::EvaluateUnloadState(const AssetBundleStatePtr& state, bool clearPropagatedDependenciesIfNeeded) {
  // An unknown bundle, or one still wanted in RAM, is left alone.
  PackageUsage* usage = state ? UsageOf(state.get()) : nullptr;
  if (usage == nullptr || usage->ShouldBeInRam()) return;
  // The manager and listeners hear of the unload now, although the bundle stays in memory until
  // the pending unload is resolved.
  if (state->loadingState == LoadingState::InRam) {
    state->loadingState = LoadingState::WaitForUnloading;
    MarkWork();
    if (myManager_) myManager_->OnBundleUnloadFromRam(state->bundleName);
    // Listeners are called from a copy, so they may unregister during the call; the latest one is
    // told first.
    const auto listeners = unloadBundleListeners_;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) (*it)->OnBundleUnloaded(state->bundleName);
    return;
  }
  auto* op = RYAssetBundlesOperator::Exists() ? RYAssetBundlesOperator::Instance() : nullptr;
  // A load in progress cannot be unloaded yet. It is aborted, and the operator's abort callback
  // then releases the bundle and its dependencies.
  if (op && op->IsLoadingBundle(CategoryName(), state->bundleName)) {
    op->AbortOnGoingLoad(CategoryName(), state->bundleName);
    MarkWork();
    return;
  }
  // Neither loaded nor loading, the bundle may still hold usages on its dependencies, and these
  // are given back if the caller wants that.
  if (clearPropagatedDependenciesIfNeeded) RemoveRamUsageFromDependencies(state, true);
}

// The common end of an unload, a forced unload and an aborted load: the data is dropped and the
// dependencies lose this user, which can make them free to unload as well.
void RYAssetBundlesWorker::RegisterUnloaded(const AssetBundleStatePtr& state) {
  state->loadingState = LoadingState::NotLoaded;
  state->loadedData.reset();
  state->loadedDataIsManaged = false;
  RemoveRamUsageFromDependencies(state, true);
}

// Unloads waiting bundles at once instead of one operation at a time, and ignores the unloading
// criteria. A second call at the same engine time does nothing.
void RYAssetBundlesWorker::FreeMemoryImmediate() {
  if (!initialized_ || engine::Time::time() <= lastFreeMemoryOperationTime_) return;
  auto* op = RYAssetBundlesOperator::Exists() ? RYAssetBundlesOperator::Instance() : nullptr;
  if (op == nullptr) return;
  // Freeing one bundle can make others ready. If b needs a, unloading b moves a to waiting, and a
  // is freed when the walk reaches it or in the next pass. The passes stop when one frees nothing.
  for (bool unloaded = true; unloaded;) {
    unloaded = false;
    const auto all = dataHolder_.GetAllBundles();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      const AssetBundleStatePtr& state = *it;
      if (!state->stateComputed || state->loadingState != LoadingState::WaitForUnloading) continue;
      // The operator may refuse, and then the bundle keeps waiting for a later try.
      if (!op->ForceSafeUnloadBundle(CategoryName(), state->bundleName, state->managed)) continue;
      RegisterUnloaded(state);
      unloaded = true;
      if (const auto* dependencies = dataHolder_.GetDirectDependencies(state->bundleName)) {
        const auto copy = *dependencies;
        for (auto dep = copy.rbegin(); dep != copy.rend(); ++dep) EvaluateUnloadState(*dep, false);
      }
    }
  }
  lastFreeMemoryOperationTime_ = engine::Time::time();
}

// ---- operator callbacks ----

bool RYAssetBundlesWorker::MatchesOperation(const std::string& bundleName, const char* prefix) {
  // A callback is accepted only for the bundle the worker is busy with. Anything else is logged,
  // and the caller returns without touching a state.
  if (ongoingOperation_.ongoing && ongoingOperation_.operationalCandidate &&
      ongoingOperation_.operationalCandidate->bundleName == bundleName) {
    return true;
  }
  LogError(std::string(prefix) + CategoryName() + " -> " + bundleName +
           " - no match between operator's work and worker \"operationalCandidate\", please contact library owners...");
  return false;
}

// Clears the store errors and the pending re-download, since a fresh copy is on disk. Manager and
// listeners are told before EndOperation, so the operation is still the current one while they
// run.
void RYAssetBundlesWorker::OnOperatorDownloadCompleted(const std::string& bundleName) {
  if (!MatchesOperation(bundleName, "Download completed for ")) return;
  const AssetBundleStatePtr state = ongoingOperation_.operationalCandidate;
  state->storingState = StoringState::InCache;
  ClearStoreErrors(*state);
  UsageOf(state.get())->UnregisterReDownload();
  MarkWork();
  if (myManager_) myManager_->OnNewBundleDownloadSucceeded(bundleName);
  const auto listeners = cacheStateListeners_;
  for (auto* listener : listeners) listener->OnBundleDownloaded(bundleName);
  EndOperation();
}

// Besides reporting the failed download it gives up the load too, since a bundle that cannot be
// stored cannot be loaded.
void RYAssetBundlesWorker::AnnounceDownloadFailed(const AssetBundleStatePtr& state) {
  if (myManager_) myManager_->OnNewBundleDownloadFailed(state->bundleName);
  const auto listeners = cacheStateListeners_;
  for (auto* listener : listeners) listener->OnBundleDownloadFailed(state->bundleName);
  PropagateStoringCompromisedStateToLoadingState(state);
}

void RYAssetBundlesWorker::OnOperatorDownloadFailed(const std::string& bundleName, RYDownloader::ErrorReason reason) {
  if (!MatchesOperation(bundleName, "Download failed for ")) return;
  const AssetBundleStatePtr state = ongoingOperation_.operationalCandidate;
  const AssetBundleStatePtr elected = ongoingOperation_.electedCandidate;
  state->storingState = StoringState::NotPresent;
  using RYDownloader::ErrorReason;
  // The reason sets the weight: a network error or time-out adds 1 point, being offline 40, and an
  // internal error or lack of space 100. An abort or an I/O error adds nothing, so it brings the
  // bundle no nearer to being given up.
  switch (reason) {
    case ErrorReason::NetworkError:
    case ErrorReason::Timeout: state->storingErrors.AddSmallError(); break;
    case ErrorReason::IsOffline: state->storingErrors.AddMediumError(); break;
    case ErrorReason::Aborted:
    case ErrorReason::IOException: break;
    case ErrorReason::InternalError:
    case ErrorReason::InsufficientSpace: state->storingErrors.AddBigError(); break;
  }
  // The bundle that needed this dependency gets a small error of its own, which lowers its rank in
  // the next election.
  const bool viaDependency = elected && elected != state;
  if (viaDependency) elected->storingErrors.AddSmallError();
  MarkWork();
  // Listeners hear of a failure only when the bundle is given up; until then it is simply tried
  // again. The elected bundle cannot do without the dependency, so it is given up and reported
  // with it.
  if (state->storingErrors.IsCompromised()) {
    AnnounceDownloadFailed(state);
    if (viaDependency) {
      elected->storingErrors.Compromise();
      AnnounceDownloadFailed(elected);
    }
  }
  EndOperation();
}

void RYAssetBundlesWorker::PropagateStoringCompromisedStateToLoadingState(const AssetBundleStatePtr& state) {
  state->loadingErrors.Compromise();
  state->loadingCompromizedBecauseOfStoring = true;
  // A bundle already in RAM still works without its file, and one nobody wants there has no one
  // waiting, so neither is reported.
  if (UsageOf(state.get())->ShouldBeInRam() && state->loadingState != LoadingState::InRam) AnnounceLoadAbandoned(state);
}

// An abort counts as no error. The usages registered for the download are taken back for both the
// bundle and the one it was fetched for.
void RYAssetBundlesWorker::OnOperatorDownloadAborted(const std::string& bundleName) {
  if (!MatchesOperation(bundleName, "Abort download failed for ")) return;
  const AssetBundleStatePtr state = ongoingOperation_.operationalCandidate;
  RemoveCacheUsageFromDependencies(state);
  if (ongoingOperation_.electedCandidate) RemoveCacheUsageFromDependencies(ongoingOperation_.electedCandidate);
  state->storingState = StoringState::NotPresent;
  MarkWork();
  EndOperation();
}

// Tells the manager first, then those who requested this bundle, then the listeners for its kind
// of data. The requestors and listeners are copied, since a call may add or remove some.
void RYAssetBundlesWorker::AnnounceLoaded(const AssetBundleStatePtr& state) {
  const std::string name = state->bundleName;
  MarkWork();
  if (myManager_) myManager_->OnBundleLoadInRamSucceeded(name);
  const auto loaded = state->loadedData;
  const auto requestors = UsageOf(state.get())->GetRequestors();
  for (auto* requestor : requestors) requestor->OnRequestedBundleLoaded(name, loaded);
  // At most one branch runs; without loaded data none does, because the cast of a null pointer is
  // null.
  if (auto* content = dynamic_cast<ContentBundleLoadedData*>(loaded.get())) {
    const auto listeners = loadManagedBundleListeners_;
    for (auto* listener : listeners) listener->OnManagedContentBundleLoaded(name, content->allAssets);
  } else if (auto* scenes = dynamic_cast<SceneBundleLoadedData*>(loaded.get())) {
    const auto listeners = loadSceneBundleListeners_;
    for (auto* listener : listeners) listener->OnSceneBundleLoaded(name, scenes->sceneNames);
  } else if (auto* unmanaged = dynamic_cast<UnmanagedBundleLoadedData*>(loaded.get())) {
    const auto listeners = loadUnmanagedBundleListeners_;
    for (auto* listener : listeners) listener->OnUnmanagedBundleLoaded(name, unmanaged->assetBundleReference);
  }
}

// Shared end of the three kinds of load. The data is stored before it is announced, so a listener
// that asks for the bundle already finds it in RAM.
void RYAssetBundlesWorker::StoreLoaded(const std::string& bundleName, std::shared_ptr<AssetBundleLoadedData> loaded,
                                       bool managed, const char* prefix) {
  if (!MatchesOperation(bundleName, prefix)) return;
  const AssetBundleStatePtr state = ongoingOperation_.operationalCandidate;
  state->loadingState = LoadingState::InRam;
  state->loadingErrors.ClearErrorPoints();
  // A successful load proves the cached copy good, so the count of refreshes starts again.
  state->cacheRefreshErrors.ClearErrorPoints();
  state->loadedData = std::move(loaded);
  state->loadedDataIsManaged = managed;
  AnnounceLoaded(state);
  EndOperation();
}

void RYAssetBundlesWorker::OnOperatorLoadManagedAssetBundleCompleted(const std::string& bundleName,
                                                                     std::vector<std::shared_ptr<engine::BundleAsset>> assets) {
  StoreLoaded(bundleName, std::make_shared<ContentBundleLoadedData>(std::move(assets)), true, "Load completed for ");
}

void RYAssetBundlesWorker::OnOperatorLoadSceneAssetBundleCompleted(const std::string& bundleName,
                                                                   std::vector<std::string> scenePaths) {
  StoreLoaded(bundleName, std::make_shared<SceneBundleLoadedData>(std::move(scenePaths)), true, "Load completed for ");
}

// Marked as not managed, so that the bundle becomes a load candidate again if it is declared
// managed later.
void RYAssetBundlesWorker::OnOperatorLoadUnmanagedAssetBundleCompleted(const std::string& bundleName,
                                                                       std::shared_ptr<engine::AssetBundle> bundle) {
  StoreLoaded(bundleName, std::make_shared<UnmanagedBundleLoadedData>(std::move(bundle)), false, "Load completed for ");
}

// Tells everyone who waits for this bundle that it will not come. The state is left alone; callers
// have already recorded the error.
void RYAssetBundlesWorker::AnnounceLoadAbandoned(const AssetBundleStatePtr& state) {
  const std::string name = state->bundleName;
  if (myManager_) myManager_->OnBundleLoadInRamFailed(name);
  const auto requestors = UsageOf(state.get())->GetRequestors();
  for (auto* requestor : requestors) requestor->OnRequestedBundleLoadingFailed(name);
  const auto listeners = loadBundleErrorListeners_;
  for (auto* listener : listeners) listener->OnBundleLoadingError(name);
}

void RYAssetBundlesWorker::OnOperatorLoadAssetBundleFailed(const std::string& bundleName) {
  if (!MatchesOperation(bundleName, "Load failed for ")) return;
  const AssetBundleStatePtr state = ongoingOperation_.operationalCandidate;
  const AssetBundleStatePtr elected = ongoingOperation_.electedCandidate;
  // A load can be asked for on top of data already held; if it fails, the old data is still there
  // and the bundle counts as in RAM.
  state->loadingState = state->loadedData ? LoadingState::InRam : LoadingState::NotLoaded;
  // Once refreshing the cached copy has failed repeatedly, a failure costs 40 points instead of 1,
  // so the bundle is given up soon instead of being downloaded over and over.
  if (state->cacheRefreshErrors.HasConsecutiveErrors()) {
    state->loadingErrors.AddMediumError();
  } else {
    state->loadingErrors.AddSmallError();
  }
  MarkWork();
  if (state->loadingErrors.IsCompromised()) {
    AnnounceLoadAbandoned(state);
  } else if (state->loadingErrors.HasConsecutiveErrors() && !state->cacheRefreshErrors.HasConsecutiveErrors()) {
    // The cached copy is suspect: it is deleted at the next step and downloaded again.
    PackageUsage* usage = UsageOf(state.get());
    // Asks for the file to be removed and fetched again. The next Work call finds the name in
    // refreshCacheBundle_ and starts the deletion; the download follows through the normal choice.
    usage->RegisterReDownload();
    // Lets the new download run with the urgency of the bundle that needs this one.
    if (elected && elected != state) usage->AddPriorityModifier(VisiblePriority(*elected));
    refreshCacheBundle_ = bundleName;
    state->cacheRefreshErrors.AddSmallError();
  }
  EndOperation();
}

// Treated like an unload: the data is dropped, the dependencies are released and no error is
// counted.
void RYAssetBundlesWorker::OnOperatorLoadAssetBundleAborted(const std::string& bundleName) {
  if (!MatchesOperation(bundleName, "Abort load failed for ")) return;
  RegisterUnloaded(ongoingOperation_.operationalCandidate);
  MarkWork();
  EndOperation();
}

void RYAssetBundlesWorker::OnOperatorUnloadAssetBundleCompleted(const std::string& bundleName) {
  // During a manifest refresh the operator may unload bundles the worker did not choose, so a
  // match is required only while the manifest is ready. The state is therefore found by name and
  // not through the current operation.
  if (manifestReady_ && !MatchesOperation(bundleName, "Unload completed for ")) return;
  if (const auto state = dataHolder_.GetBundle(bundleName)) RegisterUnloaded(state);
  MarkWork();
  EndOperation();
}

void RYAssetBundlesWorker::OnOperatorUnloadAssetBundleFailed(const std::string& /*bundleName*/) {
  // The bundle is still in RAM, so it returns to that state and can be chosen for unloading again.
  if (const auto state = ongoingOperation_.operationalCandidate) state->loadingState = LoadingState::InRam;
  MarkWork();
  EndOperation();
}

void RYAssetBundlesWorker::OnOperatorUnloadAssetBundleAborted(const std::string& /*bundleName*/) {
  const AssetBundleStatePtr state = ongoingOperation_.operationalCandidate;
  if (state) {
    // The unload was announced when the bundle began to wait, so its return is announced like a
    // new load.
    state->loadingState = LoadingState::InRam;
    AnnounceLoaded(state);
  }
  EndOperation();
}

// With its file gone the bundle no longer needs its dependencies on disk, which may make them due
// for deletion too. After a refresh of a suspect copy, NotPresent is also what lets the new
// download begin.
void RYAssetBundlesWorker::OnOperatorClearAssetBundleCompleted(const std::string& bundleName) {
  if (!MatchesOperation(bundleName, "Clear bundle completed for ")) return;
  const AssetBundleStatePtr state = ongoingOperation_.operationalCandidate;
  state->storingState = StoringState::NotPresent;
  RemoveCacheUsageFromDependencies(state);
  MarkWork();
  const auto listeners = cacheStateListeners_;
  for (auto* listener : listeners) listener->OnBundleCleared(bundleName);
  EndOperation();
}

// The file counts as stored again, so if it is still unwanted the deletion is tried once more.
void RYAssetBundlesWorker::OnOperatorClearAssetBundleFailed(const std::string& bundleName) {
  if (!MatchesOperation(bundleName, "Clear bundle failed for ")) return;
  const AssetBundleStatePtr state = ongoingOperation_.operationalCandidate;
  state->storingState = StoringState::InCache;
  MarkWork();
  const auto listeners = cacheStateListeners_;
  for (auto* listener : listeners) listener->OnBundleClearFailed(bundleName);
  EndOperation();
}

}  // namespace Quillon::RYAssetBundles::Internal
