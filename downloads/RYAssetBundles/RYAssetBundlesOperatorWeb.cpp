// The operator's web operations: bundle downloads from the server or the packaged copy, sizes,
// hashes, the manifest fetch with its offline fall-back, and removal.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "downloads/RYAssetBundles/RYAssetBundlesCaching.h"
#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesManifestUtils.h"
#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"
#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"
#include "downloads/RYDownloader/RYDownloader.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "platform/HttpAsyncRequest.h"

namespace Quillon::RYAssetBundles::Internal {

using RYDownloader::DownloadResult;
using RYDownloader::ErrorReason;

namespace {
// A missing hash and an empty one count the same here, so a caller may pass a plain string that a
// failed lookup left empty.
bool Empty(const std::optional<std::string>& text) { return !text || text->empty(); }
}  // namespace

// ---- choice of source ----

RYAssetBundlesOperator::DownloadOperation RYAssetBundlesOperator::CompareHashes(const std::optional<std::string>& local,
                                                                                const std::optional<std::string>& server,
                                                                                const std::optional<std::string>& packaged) {
  // No packaged copy leaves the server as the one source. With local "a" and server "b" the answer
  // is FromRemote; with "a" on both sides, or no server hash, it is None.
  if (Empty(packaged)) {
    if (Empty(server)) return DownloadOperation::None;
    return !Empty(local) && *local == *server ? DownloadOperation::None : DownloadOperation::FromRemote;
  }
  // When the server has nothing different from the package, the packaged copy is preferred and the
  // network is left alone. With packaged "p", server "p" and an empty local hash, the answer is
  // FromStreamingAssets; once local is "p" too, it is None.
  if (Empty(server) || *server == *packaged) {
    return !Empty(local) && *local == *packaged ? DownloadOperation::None : DownloadOperation::FromStreamingAssets;
  }
  // The server has a newer copy than the package.
  if (Empty(local) || *local == *packaged) return DownloadOperation::FromRemote;
  return DownloadOperation::None;
}

// Reads the text manifest packaged beside the bundle and parses the hash out of it. The read
// happens within the call, despite the name. A file that can't be opened gives nullopt, which
// CompareHashes takes as "not packaged".
std::optional<std::string> RYAssetBundlesOperator::GetStreamingAssetHashAsync(const std::string& category,
                                                                              const std::string& bundleName) {
  const std::string path = GetValidSystemPath(GetStreamingAssetsBundlePath(category, bundleName) + ".manifest");
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return RYAssetBundlesManifestUtils::GetBundleHashFromManifestContent(text.str());
}

// Looks for the hash from the cheapest source to the dearest: RAM, then the cache file, then a
// cache file rebuilt from the stored manifest. A false return can leave localHash empty, and the
// caller in this file relies on that text rather than on the return value.
bool RYAssetBundlesOperator::TryToLoadLocalHashFromCache(const std::string& bundleName, const std::string& category,
                                                         std::string& localHash) {
  localHash.clear();
  // The bundle itself must be there first; otherwise a remembered hash could make an absent bundle
  // look up to date and its download would be skipped.
  if (!RYAssetBundlesCaching::BundleExists(category, bundleName)) return false;
  if (RYAssetBundlesCaching::LocalHashIsInRam(category, bundleName, localHash)) return true;
  // The || and && order matters: the cache file is generated just when it is missing and a
  // manifest is there to build it from, and the load below needs that file.
  if (RYAssetBundlesCaching::CacheFileExists(category, bundleName) ||
      (RYAssetBundlesCaching::ManifestFileExists(category, bundleName) &&
       RYAssetBundlesCaching::GenerateCacheFileFromManifest(category, bundleName))) {
    return RYAssetBundlesCaching::LoadLocalHashFromCacheFile(category, bundleName, localHash);
  }
  return false;
}

// ---- download of a bundle ----

void RYAssetBundlesOperator::DownloadBundle(const std::shared_ptr<CategoryDefinitionData>& categoryData,
                                            const std::string& bundleName, RYAssetBundlesWorker* worker,
                                            float /*emulatedNetworkDelay*/) {
  if (!categoryData) return;
  const std::string category = categoryData->Category();
  // A bundle already being downloaded isn't started twice, and a category without workers has
  // nobody to tell. In both cases the call returns silently, with no callback.
  if (IsDownloadingBundle(category, bundleName) || GetWorkers(category).empty()) return;
  StartRoutine(WaitForDownloadedBundle(categoryData, worker, bundleName));
}

// Checks the pause state once a frame and ends in the first frame it is lifted. The routines here
// run it before they report an outcome, so workers don't hear of a result during a pause.
engine::Routine RYAssetBundlesOperator::WaitWhilePaused(LowLevelBundleOperationPtr operation) {
  while (OperationIsPaused(operation.get())) co_await engine::NextFrame{};
}

// Takes its arguments by value because the routine outlives the call that started it; a reference
// could dangle after the first co_await. It picks a source, waits for the manifest and for a free
// download slot, checks the disk space and then hands over to PerformDownload.
engine::Routine RYAssetBundlesOperator::WaitForDownloadedBundle(std::shared_ptr<CategoryDefinitionData> categoryData,
                                                                RYAssetBundlesWorker* worker, std::string bundleName) {
  const std::string category = categoryData->Category();
  const FileData data = GetFileData(category, bundleName);
  // Offline mode transfers nothing: the workers get a failure with IsOffline. No operation is
  // registered yet, hence the nullptr.
  if (localBundlesHaveBeenLoadedForOfflineMode_) {
    engine::Routine check = OnAsyncDownloadGivenResult(data, ErrorReason::IsOffline, nullptr);
    co_await check;
    co_return;
  }
  const auto server = GetRemoteBundleHash(category, bundleName);
  const auto packaged = GetStreamingAssetHashAsync(category, bundleName);
  std::string localHash;
  // The return value is not needed: on failure localHash stays empty, and CompareHashes reads that
  // as no local copy.
  TryToLoadLocalHashFromCache(bundleName, category, localHash);
  const DownloadOperation source = CompareHashes(localHash, server, packaged);
  // Nothing to transfer still goes through the result check with no error, so the workers are told
  // "completed" once the manifest and the local hash bear it out.
  if (source == DownloadOperation::None) {
    engine::Routine check = OnAsyncDownloadGivenResult(data, std::nullopt, nullptr);
    co_await check;
    co_return;
  }

  DownloadResult error;
  // The category manifest is tracked as a bundle that has the category's own name, hence category
  // passed twice.
  if (IsOperationInProgress(category, category, LowLevelOperationType::ManifestInitialization)) {
    float timer = 0.0f;
    bool setUpEnded = false;
    while (true) {
      if (!IsOperationInProgress(category, category, LowLevelOperationType::ManifestInitialization)) {
        setUpEnded = true;
        break;
      }
      timer += engine::Time::deltaTime();
      // The timer adds up frame times. Running out does not return at once: the error skips the
      // queue below and is reported after the operation is registered.
      if (timer > kManifestSetupWaitSeconds) {
        error = ErrorReason::InternalError;
        break;
      }
      co_await engine::NextFrame{};
    }
    if (setUpEnded) {
      // The end of the set-up does not mean it succeeded. After one more end of frame the manifest
      // must really be there, or the download ends with InternalError.
      co_await engine::EndOfFrame{};
      if (GetManifest(category) == nullptr) error = ErrorReason::InternalError;
    }
  }

  auto operation = std::make_shared<LowLevelBundleOperation>(data, LowLevelOperationType::BundleDownload, isInPause_);
  if (!error && SimultaneousDownloadLimitHasBeenReached()) {
    const auto workers = GetWorkers(category);
    // The worker may have left the category during the waits above, so its pointer is merely
    // compared here, not dereferenced, and goes into the queue just when it is still listed.
    const bool subscribed = std::find(workers.begin(), workers.end(), worker) != workers.end();
    AddPendingDownload(data, subscribed ? worker : nullptr, LowLevelOperationType::BundleDownload);
    co_await engine::EndOfFrame{};
    const float queuedAt = engine::Time::time();
    while (true) {
      // The time limit is tested before the slot, so a request past its limit fails with Timeout
      // even if a slot frees up in that same frame.
      if (engine::Time::time() - queuedAt > kDownloadQueueSeconds) {
        error = ErrorReason::Timeout;
        break;
      }
      // A free slot isn't enough: the request must also be next in line, which keeps waiting
      // downloads in the queue's order.
      if (!SimultaneousDownloadLimitHasBeenReached() &&
          PendingOperationIsTheNextOne(data, LowLevelOperationType::BundleDownload)) {
        break;
      }
      co_await engine::NextFrame{};
    }
    // Runs after a timeout as well as after a granted slot. An entry left behind could remain the
    // next one and hold up those after it.
    RemovePendingDownload(data, LowLevelOperationType::BundleDownload);
    // Nothing pauses or unpauses a download while it waits here: it takes the pause in force
    // when it leaves, or one made in a pause and let go after it would be held for good.
    operation->paused = isInPause_;
  }
  // From here on each way out must remove this operation again, through OnAsyncDownloadGivenResult
  // or, for lack of space, directly at the end. That is why a download that already has an error
  // is registered too.
  AddLowLevelOperation(LowLevelOperationType::BundleDownload, operation);
  if (error) {
    engine::Routine check = OnAsyncDownloadGivenResult(data, error, operation);
    co_await check;
    co_return;
  }

  const std::string address = source == DownloadOperation::FromRemote ? GetRemoteBundlePath(*categoryData, bundleName)
                                                                      : GetStreamingAssetsBundlePath(category, bundleName);
  const int64_t threshold = RYAssetBundlesConfigurationData::ThresholdToRequestSizeBeforeDownloadingBundle();
  // With at least the threshold free, the two size requests are skipped and the transfer starts
  // straight away, with no known size to pass on.
  if (RYAssetBundlesCaching::HaveEnoughFreeDiskSpace(threshold, 0)) {
    engine::Routine transfer = PerformDownload(categoryData, bundleName, source, operation);
    co_await transfer;
    co_return;
  }
  // Little space left: the sizes decide whether the cache must make room first.
  auto sizes = std::make_shared<SizeReport>();
  {
    // A routine hands its outcome back through a shared object, here the report, which stays alive
    // for as long as either side holds it.
    engine::Routine sizing = WaitForBundleSize(address, sizes);
    co_await sizing;
  }
  if (sizes->error || sizes->bundleBytes <= 0 || sizes->manifestBytes <= 0) {
    engine::Routine check = OnAsyncDownloadGivenResult(data, sizes->error, operation);
    co_await check;
    co_return;
  }
  // Both files must fit together: a bundle of 4,000,000 bytes with a manifest of 2,000 needs
  // 4,002,000. The bundle's size alone is passed on, as the bound of its own transfer.
  if (RYAssetBundlesCaching::HaveEnoughFreeDiskSpace(sizes->bundleBytes + sizes->manifestBytes, 0)) {
    engine::Routine transfer = PerformDownload(categoryData, bundleName, source, operation, sizes->bundleBytes);
    co_await transfer;
    co_return;
  }
  // The sizes are given separately here, unlike the sum in the check above. The transfer then
  // starts after the end of the frame, and just when the clean-up reports success.
  const bool cleaned = RYAssetBundlesCaching::CleanUpEnoughDiskSpace(sizes->bundleBytes, sizes->manifestBytes);
  co_await engine::EndOfFrame{};
  if (cleaned) {
    engine::Routine transfer = PerformDownload(categoryData, bundleName, source, operation, sizes->bundleBytes);
    co_await transfer;
    co_return;
  }
  {
    // This way out bypasses OnAsyncDownloadGivenResult, so it does that routine's three steps
    // itself: wait out a pause, tell the workers, remove the operation.
    engine::Routine hold = WaitWhilePaused(operation);
    co_await hold;
  }
  ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) {
    w.OnOperatorDownloadFailed(bundleName, ErrorReason::InsufficientSpace);
  });
  RemoveLowLevelOperation(LowLevelOperationType::BundleDownload, operation);
}

// Clears the old files, fetches the text manifest under a temporary name, then the bundle, and
// gives the manifest its final name last. Thus a manifest fetched here gets its final name only
// after the bundle's transfer ended without an error. The order must stay: the result check builds
// the cache file, and so the local hash, from the stored manifest.
engine::Routine RYAssetBundlesOperator::PerformDownload(std::shared_ptr<CategoryDefinitionData> categoryData,
                                                        std::string bundleName, DownloadOperation source,
                                                        LowLevelBundleOperationPtr operation, int64_t knownBytes) {
  if (source == DownloadOperation::None) co_return;
  const std::string category = categoryData->Category();
  const FileData data = GetFileData(category, bundleName);
  DownloadResult error;
  const std::string bundlePath = GetLocalBundlePath(category, bundleName);
  // The callback writes to a local variable that the next line reads. If the old bundle can't be
  // deleted, the manifest is not touched and the download ends with InternalError.
  DeleteFileSafely(bundlePath, [&error] { error = ErrorReason::InternalError; });
  if (!error) DeleteFileSafely(bundlePath + ".manifest", [&error] { error = ErrorReason::InternalError; });
  if (error) {
    engine::Routine check = OnAsyncDownloadGivenResult(data, error, operation);
    co_await check;
    co_return;
  }
  const std::string manifestPath = GetLocalBundlePath(category, bundleName + ".manifest");
  const std::string temporaryPath = manifestPath + "_tmp";
  const std::string address = source == DownloadOperation::FromRemote ? GetRemoteBundlePath(*categoryData, bundleName)
                                                                      : GetStreamingAssetsBundlePath(category, bundleName);
  // Passing false keeps this clean-up silent: workers hear of the failure once, from the result
  // check, and not also of a cleared bundle. The strings are captured by value because the
  // callback is handed to another routine.
  std::function<void()> onFail = [this, category, bundleName] { RemoveBundle(category, bundleName, false); };

  auto result = std::make_shared<DownloadResult>();
  {
    // The manifest goes first because it is small and has its own tight bound; if it fails, no
    // bundle is fetched. It gets no operation: the one registered for this download goes with the
    // bundle's transfer.
    engine::Routine text = WaitForDownloadedFile(temporaryPath, address + ".manifest", result, onFail, nullptr,
                                                 RYAssetBundlesConfigurationData::MaxTextManifestBytes);
    co_await text;
  }
  if (*result) {
    DeleteFileSafely(temporaryPath, nullptr);
    engine::Routine check = OnAsyncDownloadGivenResult(data, *result, operation);
    co_await check;
    co_return;
  }
  {
    // Sized when the size was asked first, else by the bundles' bound: a host cannot fill the disk.
    const uint64_t bound = static_cast<uint64_t>(knownBytes > 0 ? knownBytes : RYAssetBundlesConfigurationData::MaxBundleBytes);
    // The same result object is used again. It holds no error at this point, since a failed
    // manifest has already returned above.
    engine::Routine file = WaitForDownloadedFile(bundlePath, address, result, onFail, operation, bound);
    co_await file;
  }
  error = *result;
  if (error) {
    DeleteFileSafely(bundlePath, nullptr);
  } else if (RYAssetBundlesCaching::InternalAssetExists(temporaryPath, false)) {
    std::error_code moved;
    // The error_code overload reports a failed rename instead of throwing, and it becomes
    // InternalError, so a bundle without its manifest in place is not reported as complete.
    std::filesystem::rename(temporaryPath, manifestPath, moved);
    if (moved) error = ErrorReason::InternalError;
  }
  engine::Routine check = OnAsyncDownloadGivenResult(data, error, operation);
  co_await check;
}

engine::Routine RYAssetBundlesOperator::WaitForDownloadedFile(std::string localPath, std::string remotePath,
                                                              std::shared_ptr<DownloadResult> result,
                                                              std::function<void()> onFail,
                                                              LowLevelBundleOperationPtr operation, uint64_t maxBytes) {
  // A path that is neither a URL nor a system path never reaches the downloader. The caller gets
  // InternalError through result, and onFail is not called.
  if (GetPathType(remotePath) == PathType::Invalid) {
    engine::Routine hold = WaitWhilePaused(operation);
    co_await hold;
    *result = ErrorReason::InternalError;
    co_return;
  }
  // The callback holds its own share of result, so the outcome has a place to land however long
  // the transfer lasts.
  engine::Routine download = RYDownloader::RYDownloader::WaitForDownloadedFile(
      std::move(localPath), std::move(remotePath), [result](DownloadResult r) { *result = r; }, std::move(onFail),
      operation, -1, maxBytes);
  co_await download;
}

// The common last step of a download: it waits out a pause, decides between completed, aborted and
// failed, tells the category's workers and then removes the operation. data is a copy in the
// routine's frame, which keeps the two references below valid across the wait.
engine::Routine RYAssetBundlesOperator::OnAsyncDownloadGivenResult(FileData data, DownloadResult error,
                                                                   LowLevelBundleOperationPtr operation) {
  {
    engine::Routine hold = WaitWhilePaused(operation);
    co_await hold;
  }
  const std::string& category = data.category;
  const std::string& bundleName = data.bundleName;
  std::string localHash;
  // A transfer without an error is not yet a success: the category manifest must be loaded and
  // know the bundle, and a local hash must be readable. The && chain must keep its order, since
  // the cache file is generated before the hash is loaded from it.
  const bool success = !error && GetManifest(category) != nullptr && GetRemoteBundleHash(category, bundleName) &&
                       RYAssetBundlesCaching::GenerateCacheFileFromManifest(category, bundleName) &&
                       RYAssetBundlesCaching::LoadLocalHashFromCacheFile(category, bundleName, localHash);
  if (success) {
    ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorDownloadCompleted(bundleName); });
  } else if (error && *error == ErrorReason::Aborted) {
    ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorDownloadAborted(bundleName); });
  } else {
    // Covers a transfer that went well but failed the checks above. For example, no error but no
    // loaded manifest is reported as failed with InternalError.
    const ErrorReason reason = error.value_or(ErrorReason::InternalError);
    ForEachWorker(category, [&bundleName, reason](RYAssetBundlesWorker& w) { w.OnOperatorDownloadFailed(bundleName, reason); });
  }
  // Null when the download ended before it was registered, as in offline mode or with nothing to
  // transfer.
  if (operation) RemoveLowLevelOperation(LowLevelOperationType::BundleDownload, operation);
}

// ---- sizes ----

engine::Routine RYAssetBundlesOperator::WaitForBundleSize(std::string address, std::shared_ptr<SizeReport> report) {
  auto size = std::make_shared<FileSize>();
  {
    engine::Routine bundle = WaitForFileSize(address, size);
    co_await bundle;
  }
  report->bundleBytes = size->length;
  report->error = size->error;
  if (report->error) co_return;
  auto manifest = std::make_shared<FileSize>();
  {
    engine::Routine text = WaitForFileSize(address + ".manifest", manifest);
    co_await text;
  }
  report->manifestBytes = manifest->length;
  report->error = manifest->error;
}

engine::Routine RYAssetBundlesOperator::WaitForFileSize(std::string path, std::shared_ptr<FileSize> size) {
  // Failure is set up front, so a path of neither kind handled below, or an early return, leaves
  // length -1 and an error. A real size clears the error.
  size->length = -1;
  size->error = ErrorReason::InternalError;
  const PathType type = GetPathType(path);
  if (type == PathType::UrlPath) {
    size->error = ErrorReason::NetworkError;
    if (!platform::HttpUrl::Parse(path)) co_return;
    platform::HttpRequest request;
    // A HEAD request brings the headers without the body, so the size is learned without
    // downloading the bundle.
    request.method = platform::HttpMethod::Head;
    request.url = path;
    auto slot = std::make_shared<HttpWebResponseExtended>();
    {
      // The negative limit selects the configured one for size requests.
      engine::Routine wait = WaitForWebResponse(std::move(request), slot, -1.0f);
      co_await wait;
    }
    if (slot->IsValid()) {
      size->length = slot->response->contentLength;
      size->error.reset();
    }
  } else if (type == PathType::SystemPath) {
    size->error = ErrorReason::NetworkError;
    std::error_code error;
    const std::string file = GetValidSystemPath(path);
    if (!std::filesystem::exists(file, error)) {
      // exists() returns false both for an absent file and for a failed query; the error code
      // tells them apart. Absent gives InternalError, a failed query IOException.
      size->error = error ? ErrorReason::IOException : ErrorReason::InternalError;
      co_return;
    }
    const auto bytes = std::filesystem::file_size(file, error);
    if (error) {
      size->error = ErrorReason::IOException;
    } else {
      size->length = static_cast<int64_t>(bytes);
      size->error.reset();
    }
  }
}

// Polls a request once a frame until it is done or out of time. The slot is reset first, so after
// a timeout it still holds its default state.
engine::Routine RYAssetBundlesOperator::WaitForWebResponse(platform::HttpRequest request,
                                                           std::shared_ptr<HttpWebResponseExtended> slot,
                                                           float maxSeconds) {
  *slot = HttpWebResponseExtended{};
  auto web = std::make_shared<platform::HttpAsyncRequest>(std::move(request));
  // A negative argument takes the configured limit, and a limit of zero switches the timeout off,
  // as the check below needs a value above zero.
  const float limit = maxSeconds < 0.0f ? RYAssetBundlesConfigurationData::SizeRequestMaxSeconds() : maxSeconds;
  float timer = 0.0f;
  while (true) {
    // Tested before the time limit, so an answer that is there in the deadline's frame still
    // counts. With a limit of 1.0 and frames of 0.5 seconds, the third pass is the last chance.
    if (web->IsDone()) {
      const platform::HttpResponse& response = web->Result();
      if (response.IsNetworkError()) {
        slot->success = false;
      } else {
        slot->response = response;
        slot->success = true;
      }
      co_return;
    }
    if (limit > 0.0f && timer >= limit) {
      // No answer in time; the request is dropped and its late outcome with it.
      web->Abort();
      co_return;
    }
    timer += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}

// ---- manifest fetch ----

namespace {

// The category manifest a file holds, loaded; null (with nothing left loaded) when it holds none.
std::shared_ptr<engine::AssetBundle> OpenManifestFile(const std::string& path, DownloadResult& error) {
  // InternalError is the default for a file that exists but is empty or does not open as a
  // manifest; a file that is absent or can't be queried gives IOException instead.
  error = ErrorReason::InternalError;
  std::error_code fileError;
  const bool present = std::filesystem::is_regular_file(path, fileError);
  if (!present || fileError) {
    error = ErrorReason::IOException;
    return nullptr;
  }
  if (std::filesystem::file_size(path, fileError) == 0 || fileError) return nullptr;
  auto container = engine::AssetBundle::LoadFromFile(path);
  if (container && container->manifest() != nullptr) {
    error.reset();
    return container;
  }
  // The file opened as a bundle but holds no manifest. It is unloaded here because the caller
  // receives null and could not do it.
  if (container) container->Unload(true);
  return nullptr;
}

}  // namespace

// Fetches the category manifest and, with offline mode enabled, falls back to the stored one. On
// success the manifest is registered for the category and result is left without an error.
engine::Routine RYAssetBundlesOperator::InternalLoadManifest(std::shared_ptr<CategoryDefinitionData> categoryData,
                                                             std::shared_ptr<DownloadResult> result) {
  const std::string category = categoryData->Category();
  const std::string localPath = GetLocalBundlePath(category, category);
  // The answer lands beside the stored manifest and replaces it only once it opens as one: a
  // server or portal that answers with something else must not cost the copy offline work needs.
  const std::string fetchedPath = localPath + kFetchedManifestSuffix;
  const std::string address = GetRemoteBundlePath(*categoryData, category);
  bool offline = false;
  auto fetched = std::make_shared<DownloadResult>();
  {
    engine::Routine download = WaitForDownloadedFile(fetchedPath, address, fetched, nullptr, nullptr,
                                                     static_cast<uint64_t>(RYAssetBundlesConfigurationData::MaxBundleBytes));
    co_await download;
  }
  std::shared_ptr<engine::AssetBundle> container;
  DownloadResult error;
  if (*fetched) {
    DeleteFileSafely(fetchedPath, nullptr);
    // Just a network error with offline mode enabled leads to the stored copy. Any other download
    // error, or the same one with offline mode disabled, is returned as it is and the stored file
    // stays untouched.
    if (*fetched != ErrorReason::NetworkError || !RYAssetBundlesConfigurationData::OfflineModeIsEnabled()) {
      *result = *fetched;
      co_return;
    }
    // Unreachable server: the manifest stored by an earlier run stands in.
    offline = true;
  } else {
    container = OpenManifestFile(fetchedPath, error);
    if (container) {
      std::error_code moved;
      // The rename comes after the file has opened as a manifest, so an unusable answer can't take
      // the stored copy's place.
      std::filesystem::rename(fetchedPath, localPath, moved);
      // The manifest is in RAM either way; only the next offline start misses the newer copy.
      if (moved) {
        engine::Debug::LogWarning("RYAssetBundles: the manifest of " + category + " could not be stored: " +
                                  moved.message());
      }
    } else {
      engine::Debug::LogError("RYAssetBundles: the server's answer for the manifest of " + category +
                              " is no manifest; the stored one is kept");
      DeleteFileSafely(fetchedPath, nullptr);
      if (!RYAssetBundlesConfigurationData::OfflineModeIsEnabled()) {
        *result = error;
        co_return;
      }
      // As good as unreachable: work offline from the stored copy, as for a network error.
      offline = true;
    }
  }
  // Reached with a null container just on the offline paths. It also overwrites error, so the
  // caller learns how opening the stored copy went: no error when it opens, IOException when there
  // is none.
  if (!container) container = OpenManifestFile(localPath, error);
  if (container) {
    StoreCategoryManifest(container, container->manifest(), category);
    // While this is set, WaitForDownloadedBundle ends each request with IsOffline. A later fetch
    // that succeeds online clears it; if no manifest opens, the flag keeps its earlier value.
    localBundlesHaveBeenLoadedForOfflineMode_ = offline;
    if (offline) engine::Debug::LogWarning("RYAssetBundles: " + category + " works offline from its stored manifest");
  }
  *result = error;
}

// ---- removal ----

void RYAssetBundlesOperator::RemoveBundle(const std::string& category, const std::string& bundleName, bool invokeCallbacks) {
  // Without workers in the category nothing is cleared and no callback runs.
  if (GetWorkers(category).empty()) return;
  // The two callbacks own copies of the strings, so they don't depend on the caller's arguments.
  // With invokeCallbacks false the files are cleared just the same, but the workers are told
  // neither of success nor of failure; PerformDownload uses this after a failed transfer.
  RYAssetBundlesCaching::Clear(
      category, bundleName,
      [this, category, bundleName, invokeCallbacks] {
        if (!invokeCallbacks) return;
        ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorClearAssetBundleCompleted(bundleName); });
      },
      [this, category, bundleName, invokeCallbacks] {
        if (!invokeCallbacks) return;
        ForEachWorker(category, [&bundleName](RYAssetBundlesWorker& w) { w.OnOperatorClearAssetBundleFailed(bundleName); });
      });
}

}  // namespace Quillon::RYAssetBundles::Internal
