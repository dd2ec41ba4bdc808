// The operator's work in RAM: the manifest set-up of a category (with the unloading of bundles
// in use that changed on the server), bundle loads in their three forms, unloads spaced in
// time, and the forced unload on low memory.

#include <algorithm>
#include <filesystem>

#include "downloads/RYAssetBundles/RYAssetBundlesCaching.h"
#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"
#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"
#include "engine/AssetBundle.h"
#include "engine/Time.h"

namespace Quillon::RYAssetBundles::Internal {

using RYDownloader::DownloadResult;
using RYDownloader::ErrorReason;

// ---- manifest set-up ----

engine::Routine RYAssetBundlesOperator::WaitUntilCategoryOperationsAreCompleted(std::string category) {
  while (AreCategoryOperationsInProgress(category)) co_await engine::NextFrame{};
}

// Sets up one category in order: wait for its running loads, downloads and unloads, keep the
// distance from the last failure, drop the old manifest, prepare the cache, fetch and load the new
// manifest, then unload changed bundles if asked. Parameters are taken by value because the
// routine outlives the call that starts it.
engine::Routine RYAssetBundlesOperator::WaitForLoadedManifest(std::shared_ptr<CategoryDefinitionData> categoryData,
                                                              bool cleanInUseBundles, bool report) {
  const std::string category = categoryData->Category();
  // The category name stands in for the bundle name too. WaitForLoadedBundle looks for a running
  // set-up under that same pair, so the two must stay alike.
  auto operation = std::make_shared<LowLevelBundleOperation>(GetFileData(category, category),
                                                             LowLevelOperationType::ManifestInitialization, isInPause_);
  AddLowLevelOperation(LowLevelOperationType::ManifestInitialization, operation);
  // A set-up takes a frame at least, as any fetch does: a failure reported in the frame it began
  // would make the workers' retries run within that frame, one inside the other.
  co_await engine::NextFrame{};
  // With no types passed, this asks about the primary operations: loads, downloads and unloads.
  // The set-up registered above is of another type, so it does not wait for itself.
  if (AreCategoryOperationsInProgress(category)) {
    engine::Routine wait = WaitUntilCategoryOperationsAreCompleted(category);
    co_await wait;
  }
  // Retries after a failure, whoever asks for them, keep their distance from it: a category
  // the server lacks would otherwise be asked for every frame.
  while (true) {
    // The holder is looked up again each frame, since the category may go away while the routine
    // is suspended; a null holder ends the wait. With a failure noted at 12.0 s and a spacing of 1
    // s, a set-up arriving at 12.4 s is held until the clock reaches 13.0 s.
    const CategoryDataHolder* holder = Holder(category);
    if (holder == nullptr || !holder->lastManifestFailureAt ||
        engine::Time::realtimeSinceStartup() - *holder->lastManifestFailureAt >= kManifestRetrySpacingSeconds) {
      break;
    }
    co_await engine::NextFrame{};
  }
  // This routine drops the old manifest only after both waits, so the operations it found running
  // were not cut off from it halfway.
  UnloadCategoryManifest(category);
  DownloadResult error;
  // A cache that cannot be prepared ends the set-up as an IOException before anything is fetched,
  // and it counts as a failure for the retry spacing as well.
  if (!RYAssetBundlesCaching::Initialize(*categoryData)) {
    error = ErrorReason::IOException;
  } else {
    // A routine hands back no value, so the fetch writes its outcome into this shared slot, which
    // is read once the awaited routine has ended.
    auto fetched = std::make_shared<DownloadResult>();
    {
      engine::Routine fetch = InternalLoadManifest(categoryData, fetched);
      co_await fetch;
    }
    error = *fetched;
    // Cleaning needs the new manifest in place, because it compares the cached hashes with it.
    // After a failed fetch the bundles in RAM are therefore left alone.
    if (!error && cleanInUseBundles) {
      engine::Routine clean = WaitWhileUnloadingChangedInUseBundles(categoryData);
      co_await clean;
    }
  }
  RemoveLowLevelOperation(LowLevelOperationType::ManifestInitialization, operation);
  // Looked up once more, as the category may have gone during the fetch. Success clears the
  // failure time, so the next set-up starts without the spacing.
  if (CategoryDataHolder* holder = Holder(category)) {
    holder->lastManifestFailureAt = error ? std::optional<float>(engine::Time::realtimeSinceStartup()) : std::nullopt;
  }

  auto& pending = PendingReinitializeCategories();
  // No suspension may come between this search and the erase below: the list is shared, and
  // another routine changing it would invalidate the iterator.
  auto it = std::find_if(pending.begin(), pending.end(), [&category](const auto& p) { return p.categoryName == category; });
  if (it != pending.end()) {
    // A refresh asked for meanwhile: it runs now, and only its outcome is reported.
    const bool clean = it->cleanInUseBundleRequested;
    // Erased before the nested run, which searches the same list at its end and would otherwise
    // find this entry again and repeat without end. The clean flag is copied first because erasing
    // invalidates the iterator.
    pending.erase(it);
    engine::Routine again = WaitForLoadedManifest(categoryData, clean, report);
    co_await again;
    co_return;
  }
  if (report) OnManifestGivenResult(categoryData, error);
}

// Finds the bundles in RAM that no longer match the manifest, adds those that depend on them, and
// waits until the unload routine started for them has ended.
engine::Routine RYAssetBundlesOperator::WaitWhileUnloadingChangedInUseBundles(
    std::shared_ptr<CategoryDefinitionData> categoryData) {
  const std::string category = categoryData->Category();
  const auto loaded = GetLoadedBundlesForCategory(category);
  std::vector<std::shared_ptr<BundleData>> changed;
  for (const auto& record : loaded) {
    // A bundle counts as changed when its file is missing from the cache or its recorded hash
    // differs from the manifest's.
    if (!IsInCache(category, record->data.bundleName, true)) changed.push_back(record);
  }
  // Bundles in use that depend on a changed one go with it (one pass, in load order).
  const engine::AssetBundleManifest* manifest = GetManifest(category);
  for (const auto& record : loaded) {
    // Skipping records already in the list keeps each one from being unloaded twice. The list
    // grows during the pass: if X changed and Y depends on X, Y is added and then counts as
    // changed for the records after it.
    if (manifest == nullptr || std::find(changed.begin(), changed.end(), record) != changed.end()) continue;
    const auto dependencies = manifest->GetAllDependencies(record->data.bundleName);
    const bool dependsOnChanged = std::any_of(dependencies.begin(), dependencies.end(), [&changed](const std::string& d) {
      return std::any_of(changed.begin(), changed.end(), [&d](const auto& c) { return c->data.bundleName == d; });
    });
    if (dependsOnChanged) changed.push_back(record);
  }
  if (changed.empty()) co_return;
  // No handle comes back when the category has no workers or each of these bundles is already
  // being unloaded; the routine then ends without waiting.
  if (auto handle = UnloadBundles(category, changed)) {
    while (engine::IsRoutineRunning(*handle)) co_await engine::NextFrame{};
  }
}

// ---- loads ----

void RYAssetBundlesOperator::LoadBundle(const std::string& category, const std::string& bundleName, bool isManagedBundle,
                                        float emulatedDiskDelay) {
  // Without a worker there is nobody to report to, so nothing is started.
  if (GetWorkers(category).empty()) return;
  CategoryDataHolder* holder = Holder(category);
  if (holder != nullptr && !holder->isReady && holder->definition) SetupManifest(holder->definition, false);
  // A second request for a bundle being loaded starts nothing: the running load reports to every
  // worker of the category, which covers the later caller too.
  if (IsLoadingBundle(category, bundleName)) return;
  StartRoutine(WaitForLoadedBundle(category, bundleName, isManagedBundle, emulatedDiskDelay));
}

// Passes a series of gates: a running unload, the manifest, the RAM list, the file on disk and the
// emulated delay. A load that stops at a gate ends in OnAsyncLoadGivenResult; one that opens the
// file goes on to InternalLoadAllAssets. Whichever path is taken must remove the operation, or the
// bundle would count as loading for good.
engine::Routine RYAssetBundlesOperator::WaitForLoadedBundle(std::string category, std::string bundleName,
                                                            bool isManagedBundle, float emulatedDiskDelay) {
  const FileData data = GetFileData(category, bundleName);
  auto operation = std::make_shared<LowLevelBundleOperation>(data, LowLevelOperationType::BundleLoad, isInPause_);
  // Registered before the first wait, so that further LoadBundle calls for this bundle return
  // early and ForceSafeUnloadBundle refuses it.
  AddLowLevelOperation(LowLevelOperationType::BundleLoad, operation);
  while (IsUnloadingBundle(category, bundleName)) {
    if (operation->aborted) {
      engine::Routine result = OnAsyncLoadGivenResult(data, nullptr, operation, nullptr);
      co_await result;
      co_return;
    }
    co_await engine::NextFrame{};
  }
  float timer = 0.0f;
  // The wait ends when the set-up is no longer registered, when the category is ready, or when the
  // time is up. Only the readiness check after the loop decides whether the load goes on.
  while (IsOperationInProgress(category, category, LowLevelOperationType::ManifestInitialization) &&
         !AreCategoriesReady({category}) && timer < ManifestInitCheckMaxSeconds) {
    timer += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (!AreCategoriesReady({category})) {
    engine::Routine result = OnAsyncLoadGivenResult(data, nullptr, operation, nullptr);
    co_await result;
    co_return;
  }
  if (auto record = GetLoadedBundle(category, bundleName)) {
    // Already open: nothing is read again, unless its assets are wanted and only the bundle is.
    if (record->managed || !isManagedBundle || (record->bundle && record->bundle->isStreamedSceneAssetBundle())) {
      engine::Routine result = OnAsyncLoadGivenResult(data, record, operation, nullptr);
      co_await result;
      co_return;
    }
    // The bundle is open as unmanaged and its assets are now wanted, so they are read from the
    // open bundle. Passing true keeps its existing record, and the slot given last stays empty.
    engine::Routine content = InternalLoadAllAssetsFromManagedBundleAsync(
        data, record->bundle, operation, true, std::make_shared<std::shared_ptr<BundleData>>());
    co_await content;
    co_return;
  }
  const std::string localPath = GetLocalBundlePath(category, bundleName);
  // A load reads only the cached file. If it is absent the load is reported as failed, and no
  // download is started here.
  if (!RYAssetBundlesCaching::InternalAssetExists(localPath, false)) {
    engine::Routine result = OnAsyncLoadGivenResult(data, nullptr, operation, nullptr);
    co_await result;
    co_return;
  }
  // Time is taken off before each frame is waited: 0.05 s at 0.02 s per frame leaves 0.03, 0.01
  // and then -0.01, so three frames pass. A delay of zero or less skips the loop.
  for (float remaining = emulatedDiskDelay; remaining > 0.0f;) {
    remaining -= engine::Time::deltaTime();
    if (operation->aborted) {
      engine::Routine result = OnAsyncLoadGivenResult(data, nullptr, operation, nullptr);
      co_await result;
      co_return;
    }
    co_await engine::NextFrame{};
  }
  auto request = engine::AssetBundle::LoadFromFileAsync(localPath);
  while (!request->isDone()) {
    // Opening the file fills the first half of a managed load's progress and the assets fill the
    // second: a request at 0.6 shows as 0.3. Any other load shows 0.6 itself.
    if (!operation->aborted) operation->progress = isManagedBundle ? request->progress() * 0.5f : request->progress();
    co_await engine::NextFrame{};
  }
  // An abort does not stop the file request. The request runs to its end, and the bundle it opened
  // is then handed over to be closed.
  if (operation->aborted) {
    engine::Routine result = OnAsyncLoadGivenResult(data, nullptr, operation, request->assetBundle);
    co_await result;
    co_return;
  }
  operation->progress = isManagedBundle ? 0.5f : 1.0f;
  engine::Routine opened = InternalLoadAllAssets(data, request->assetBundle, operation, isManagedBundle);
  co_await opened;
}

// Sorts an opened bundle into one of three record types: scenes, managed assets or the bare
// bundle. Workers are told before the record joins the RAM list at the end, so a lookup made
// inside their callback does not find this load yet.
engine::Routine RYAssetBundlesOperator::InternalLoadAllAssets(FileData data, std::shared_ptr<engine::AssetBundle> bundle,
                                                              LowLevelBundleOperationPtr operation, bool isManagedBundle) {
  {
    engine::Routine hold = WaitWhilePaused(operation);
    co_await hold;
  }
  const std::string& category = data.category;
  const std::string& bundleName = data.bundleName;
  std::shared_ptr<BundleData> record;
  if (!bundle) {
    ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorLoadAssetBundleFailed(bundleName); });
    RemoveLowLevelOperation(LowLevelOperationType::BundleLoad, operation);
    co_return;
  }
  // Tested before the managed flag: a scene bundle yields scene paths whichever form was asked
  // for, and no assets are read from it.
  if (bundle->isStreamedSceneAssetBundle()) {
    RemoveLowLevelOperation(LowLevelOperationType::BundleLoad, operation);
    const auto scenes = bundle->GetAllScenePaths();
    if (!scenes.empty()) {
      ForEachWorker(category, [&](RYAssetBundlesWorker& w) { w.OnOperatorLoadSceneAssetBundleCompleted(bundleName, scenes); });
      record = std::make_shared<SceneBundleData>(bundle, data, scenes);
    } else {
      ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorLoadAssetBundleFailed(bundleName); });
    }
  } else if (isManagedBundle) {
    // The slot stays null when the assets fail to load or the load is aborted. The null check
    // further down then ends the routine, the workers having been told already.
    auto made = std::make_shared<std::shared_ptr<BundleData>>();
    engine::Routine content = InternalLoadAllAssetsFromManagedBundleAsync(data, bundle, operation, false, made);
    co_await content;
    record = *made;
  } else {
    RemoveLowLevelOperation(LowLevelOperationType::BundleLoad, operation);
    ForEachWorker(category, [&](RYAssetBundlesWorker& w) { w.OnOperatorLoadUnmanagedAssetBundleCompleted(bundleName, bundle); });
    record = std::make_shared<UnmanagedBundleData>(bundle, data);
  }
  if (!record) co_return;
  record->data = data;
  AddLoadedBundle(record);
  // A finished load clears the time of the last unload, which all categories share, so the next
  // unload does not wait for the spacing.
  lastUnloadTime_.reset();
  RYAssetBundlesCaching::UpdateUnixTimeStamp(category, bundleName);
}

// Reads the assets of an open bundle, either one just opened for this load or one already held as
// unmanaged. The flag for the second case decides who owns the bundle: when it is set, the
// existing record stays and no new one is made.
engine::Routine RYAssetBundlesOperator::InternalLoadAllAssetsFromManagedBundleAsync(
    FileData data, std::shared_ptr<engine::AssetBundle> bundle, LowLevelBundleOperationPtr operation,
    bool unmanagedBundleIsInRam, std::shared_ptr<std::shared_ptr<BundleData>> record) {
  const std::string& category = data.category;
  const std::string& bundleName = data.bundleName;
  if (!bundle) {
    ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorLoadAssetBundleFailed(bundleName); });
    engine::Routine hold = WaitWhilePaused(operation);
    co_await hold;
    RemoveLowLevelOperation(LowLevelOperationType::BundleLoad, operation);
    co_return;
  }
  auto request = bundle->LoadAllAssetsAsync();
  while (!request->isDone()) {
    // Continues from the half reached by opening the file: a request at 0.4 shows as 0.5 + 0.2 =
    // 0.7.
    if (!operation->aborted) operation->progress = 0.5f + request->progress() * 0.5f;
    co_await engine::NextFrame{};
  }
  if (!operation->aborted) operation->progress = 1.0f;
  {
    // The hold comes before the abort flag is read, so an abort made while the operation is paused
    // still counts.
    engine::Routine hold = WaitWhilePaused(operation);
    co_await hold;
  }
  const auto assets = request->allAssets;
  bool success = false;
  if (assets.empty()) {
    // Closed again unless held as unmanaged: left open, its name refuses every later load.
    if (!unmanagedBundleIsInRam) bundle->Unload(true);
    ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorLoadAssetBundleFailed(bundleName); });
  } else if (operation->aborted) {
    // A bundle held open as unmanaged leaves the RAM list with it: a listed record of a closed
    // bundle would be handed out as loaded.
    if (auto listed = unmanagedBundleIsInRam ? GetLoadedBundle(category, bundleName) : nullptr; listed && listed->bundle == bundle) {
      RemoveLoadedBundle(listed, true);
    } else {
      bundle->Unload(true);
    }
    ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorLoadAssetBundleAborted(bundleName); });
  } else {
    ForEachWorker(category, [&](RYAssetBundlesWorker& w) { w.OnOperatorLoadManagedAssetBundleCompleted(bundleName, assets); });
    success = true;
  }
  // A bundle already open as unmanaged keeps its record; the loaded assets reached the workers.
  if (!unmanagedBundleIsInRam) *record = success ? std::make_shared<AssetsBundleData>(bundle, data, assets) : nullptr;
  // Removed only after the callbacks above, so the bundle still counts as loading while they run,
  // and ForceSafeUnloadBundle called from one of them returns false.
  RemoveLowLevelOperation(LowLevelOperationType::BundleLoad, operation);
}

// Ends the loads that stopped at a gate, were aborted, or found their bundle already in RAM. A
// null record without an abort means failure; with a record, its type picks the completion call.
engine::Routine RYAssetBundlesOperator::OnAsyncLoadGivenResult(FileData data, std::shared_ptr<BundleData> record,
                                                               LowLevelBundleOperationPtr operation,
                                                               std::shared_ptr<engine::AssetBundle> bundleToUnload) {
  // A bundle passed for closing marks the load as aborted by itself, even without the operation's
  // flag.
  const bool aborted = (operation && operation->aborted) || bundleToUnload != nullptr;
  {
    engine::Routine hold = WaitWhilePaused(operation);
    co_await hold;
  }
  RemoveLowLevelOperation(LowLevelOperationType::BundleLoad, operation);
  const std::string& category = data.category;
  const std::string& bundleName = data.bundleName;
  // With no worker left nobody is told, but a bundle opened for the load still closes: left open,
  // its name would refuse every later load.
  if (aborted) {
    // When the bundle was already in RAM, aborting the new load takes that bundle out of RAM as
    // well.
    if (record && record->bundle) {
      RemoveLoadedBundle(record, true);
    } else if (bundleToUnload) {
      bundleToUnload->Unload(true);
    }
    ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorLoadAssetBundleAborted(bundleName); });
    co_return;
  }
  // A dynamic_cast of a null pointer gives null, so a missing record falls through these tests to
  // the failure branch.
  if (auto* assets = dynamic_cast<AssetsBundleData*>(record.get())) {
    const auto loaded = assets->assets;
    ForEachWorker(category, [&](RYAssetBundlesWorker& w) { w.OnOperatorLoadManagedAssetBundleCompleted(bundleName, loaded); });
  } else if (auto* scenes = dynamic_cast<SceneBundleData*>(record.get())) {
    const auto paths = scenes->scenePaths;
    ForEachWorker(category, [&](RYAssetBundlesWorker& w) { w.OnOperatorLoadSceneAssetBundleCompleted(bundleName, paths); });
  } else if (auto* unmanaged = dynamic_cast<UnmanagedBundleData*>(record.get())) {
    const auto engineBundle = unmanaged->bundle;
    ForEachWorker(category, [&](RYAssetBundlesWorker& w) { w.OnOperatorLoadUnmanagedAssetBundleCompleted(bundleName, engineBundle); });
  } else {
    if (bundleToUnload) bundleToUnload->Unload(true);
    ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorLoadAssetBundleFailed(bundleName); });
  }
}

// ---- unloads ----

std::optional<engine::RoutineHandle> RYAssetBundlesOperator::UnloadBundle(const std::string& category,
                                                                          const std::string& bundleName,
                                                                          bool /*isManagedBundle*/) {
  // No handle means that no routine was started. When an unload of this bundle already runs, that
  // one reports the outcome.
  if (GetWorkers(category).empty() || IsUnloadingBundle(category, bundleName)) return std::nullopt;
  if (auto record = GetLoadedBundle(category, bundleName)) return StartRoutine(WaitForUnloadedBundles(category, {record}));
  // A bundle that is not in RAM is reported as failed within this call, before it returns.
  ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorUnloadAssetBundleFailed(bundleName); });
  return std::nullopt;
}

std::optional<engine::RoutineHandle> RYAssetBundlesOperator::UnloadBundles(
    const std::string& category, const std::vector<std::shared_ptr<BundleData>>& records) {
  if (GetWorkers(category).empty()) return std::nullopt;
  // Null records and bundles already being unloaded are dropped without a report: from A, null and
  // B, with B being unloaded, only A remains.
  std::vector<std::shared_ptr<BundleData>> kept;
  for (const auto& record : records) {
    if (record && !IsUnloadingBundle(category, record->data.bundleName)) kept.push_back(record);
  }
  if (kept.empty()) return std::nullopt;
  return StartRoutine(WaitForUnloadedBundles(category, std::move(kept)));
}

// Unloads the records one after another. Each gets its own operation when its turn comes, so the
// later ones do not count as unloading until then, and each is reported separately.
engine::Routine RYAssetBundlesOperator::WaitForUnloadedBundles(std::string category,
                                                               std::vector<std::shared_ptr<BundleData>> records) {
  for (const auto& given : records) {
    const FileData data = given->data;
    auto operation = std::make_shared<LowLevelBundleOperation>(data, LowLevelOperationType::BundleUnload, isInPause_);
    AddLowLevelOperation(LowLevelOperationType::BundleUnload, operation);
    enum class Outcome { Completed, Failed, Aborted } outcome = Outcome::Failed;
    bool abortedWhileLoading = false;
    // A load of the same bundle finishes first, because its routine may still be reading from the
    // open bundle. An abort ends this wait.
    while (IsLoadingBundle(data.category, data.bundleName)) {
      if (operation->aborted) {
        abortedWhileLoading = true;
        break;
      }
      co_await engine::NextFrame{};
    }
    if (abortedWhileLoading) {
      outcome = Outcome::Aborted;
    } else if (auto listed = GetLoadedBundle(data.category, data.bundleName)) {
      const float noted = engine::Time::time();
      const float threshold = RYAssetBundlesConfigurationData::UnloadThreshold();
      if (threshold > 0.0f) {
        // With the last unload noted at 10.0 s and a threshold of 2 s, the wait holds at 11.5 s
        // and ends at 12.0 s. The shared time is read afresh each frame, so a load that completes
        // meanwhile and clears it ends the wait early.
        while (lastUnloadTime_ && engine::Time::time() - *lastUnloadTime_ < threshold && !operation->aborted) {
          co_await engine::NextFrame{};
        }
      }
      {
        engine::Routine hold = WaitWhilePaused(operation);
        co_await hold;
      }
      // Read after both the spacing and the pause, so an abort during either one leaves the bundle
      // in RAM.
      if (operation->aborted) {
        outcome = Outcome::Aborted;
      } else {
        lastUnloadTime_ = noted;
        RemoveLoadedBundle(listed, given->managed);
        outcome = Outcome::Completed;
      }
    }
    {
      engine::Routine hold = WaitWhilePaused(operation);
      co_await hold;
    }
    // Removed before the workers are told, so that a worker may ask for another unload of this
    // bundle from its callback without being turned away as a duplicate.
    RemoveLowLevelOperation(LowLevelOperationType::BundleUnload, operation);
    const std::string bundleName = data.bundleName;
    ForEachWorker(category, [&](RYAssetBundlesWorker& w) {
      switch (outcome) {
        case Outcome::Completed: w.OnOperatorUnloadAssetBundleCompleted(bundleName); break;
        case Outcome::Failed: w.OnOperatorUnloadAssetBundleFailed(bundleName); break;
        case Outcome::Aborted: w.OnOperatorUnloadAssetBundleAborted(bundleName); break;
      }
    });
  }
}

bool RYAssetBundlesOperator::ForceSafeUnloadBundle(const std::string& category, const std::string& bundleName,
                                                   bool isManagedBundle) {
  // A running load or unload keeps using the bundle across frames, and closing it here would take
  // it away in the middle of that work.
  if (IsLoadingBundle(category, bundleName) || IsUnloadingBundle(category, bundleName)) return false;
  auto record = GetLoadedBundle(category, bundleName);
  if (!record) return false;
  // The time of the last unload is left untouched, so a forced unload does not delay the spaced
  // ones that follow.
  RemoveLoadedBundle(record, isManagedBundle);
  return true;
}

}  // namespace Quillon::RYAssetBundles::Internal
