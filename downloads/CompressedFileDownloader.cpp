/*
 * Takes an archive request from download to extracted folder in three stages: a routine waits for
 * the HTTP answer, a pool thread unpacks the bytes, and a task on the main thread reports the
 * outcome. The normalised folder path is the key for queueing: a key in ongoingUnzipRequests_ is
 * busy, and later requests for it wait in pendingUnzipRequests_. Success and failure alike pass
 * through CheckForPendingRequests, which starts the next waiter or frees the folder. The shared
 * alive flag is tested before a late result touches the object.
 */
#include "downloads/CompressedFileDownloader.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "core/TaskExecutorScript.h"
#include "engine/Debug.h"
#include "platform/HttpAsyncRequest.h"
#include "platform/ThreadPool.h"
#include "platform/Zip.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CompressedFileDownloader, engine::Behaviour);

namespace {

// Gives different spellings of a folder one key by making the path absolute, resolving dots and
// dropping trailing slashes: /data/x/../out/ becomes /data/out. If the absolute path cannot be
// had, the folder is normalised as given.
std::string FullPath(const std::string& folder) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  if (ec) absolute = folder;
  // "out/" and "out" are one folder.
  std::string key = absolute.lexically_normal().string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

// A network error gives its own message or a fixed text, so it is never empty; any other failure
// gives the status, for example HTTP/1.1 404.
std::string ErrorText(const platform::HttpResponse& response) {
  if (response.IsNetworkError())
    return response.errorMessage.empty() ? std::string("network error") : response.errorMessage;
  return "HTTP/1.1 " + std::to_string(response.statusCode);
}

}  // namespace

CompressedFileDownloader::CompressedFileDownloader() = default;
CompressedFileDownloader::~CompressedFileDownloader() {
  if (workers_) workers_->Shutdown();
}

size_t CompressedFileDownloader::PendingCount(const std::string& folderKey) const {
  auto it = pendingUnzipRequests_.find(folderKey);
  return it == pendingUnzipRequests_.end() ? 0 : it->second.size();
}

void CompressedFileDownloader::DownloadZippedFiles(const std::string& fullNetworkPath,
                                                   const std::string& destinationFolderPath,
                                                   SuccessCallback successCallback, FailureCallback failureCallback) {
  DownloadZipFileRequest request{fullNetworkPath, FullPath(destinationFolderPath), std::move(successCallback),
                                 std::move(failureCallback)};
  const std::string& key = request.destinationFolderPath;
  if (std::find(ongoingUnzipRequests_.begin(), ongoingUnzipRequests_.end(), key) != ongoingUnzipRequests_.end()) {
    // The key refers into request itself; the map lookup reads it before push_back moves the
    // request away.
    pendingUnzipRequests_[key].push_back(std::move(request));
    return;
  }
  // Marks the folder busy before the start, storing a copy of the key because request is moved
  // away on the next line.
  ongoingUnzipRequests_.push_back(key);
  Start(std::move(request));
}

void CompressedFileDownloader::Start(DownloadZipFileRequest request) {
  StartRoutine(DownloadRoutine(this, std::move(request), alive_));
}

engine::Routine CompressedFileDownloader::DownloadRoutine(CompressedFileDownloader* self, DownloadZipFileRequest request,
                                                          std::shared_ptr<bool> alive) {
  platform::HttpRequest http;
  http.url = request.fullNetworkPath;
  // Seconds become whole milliseconds, so 0.2 gives 200 and anything below a millisecond gives 0.
  http.connectTimeout = std::chrono::milliseconds(static_cast<int64_t>(self->connectTimeoutSeconds * 1000.0));
  http.totalTimeout = std::chrono::milliseconds(static_cast<int64_t>(self->requestTimeoutSeconds * 1000.0));
  http.extraCaFile = self->extraCaFile;
  http.maxBodyBytes = self->maxArchiveBytes;
  auto web = std::make_shared<platform::HttpAsyncRequest>(std::move(http));
  // A named awaitable: a temporary inside co_await is destroyed twice by this compiler.
  engine::WaitUntil answered{[web] { return web->IsDone(); }};
  co_await answered;
  // The routine is static and holds its own share of the flag, so it can find out that the object
  // is gone before it uses self.
  if (!*alive) co_return;
  const platform::HttpResponse& response = web->Result();
  if (response.Succeeded()) {
    // The archive is held once: the body moves on to the reader.
    self->ExtractZippedFiles(web->TakeBody(), std::move(request));
    co_return;
  }
  const std::string error = ErrorText(response);
  // The queue moves on before the callback runs, so a callback that asks for the same folder again
  // finds it free or joins behind the requests already waiting.
  self->CheckForPendingRequests(request.destinationFolderPath);
  if (request.failureCallback) request.failureCallback(error);
}

void CompressedFileDownloader::ExtractZippedFiles(std::string bytes, DownloadZipFileRequest request) {
  // Made at the first extraction; two threads let two folders unpack side by side.
  if (!workers_) workers_ = std::make_unique<platform::ThreadPool>(2);
  // The worker only looks the executor up and never creates it, so it has to exist before the work
  // is queued.
  TaskExecutorScript::GetOrCreate(true);
  auto shared = std::make_shared<DownloadZipFileRequest>(std::move(request));
  auto data = std::make_shared<std::string>(std::move(bytes));
  std::shared_ptr<bool> alive = alive_;
  workers_->Queue([this, shared, data, alive] { WorkerThread_Unzip(shared, data, alive); });
}

// On a worker thread: touches only the bytes and the folder; the outcome reaches the main thread
// through the task queue.
void CompressedFileDownloader::WorkerThread_Unzip(std::shared_ptr<DownloadZipFileRequest> request,
                                                  std::shared_ptr<std::string> bytes, std::shared_ptr<bool> alive) {
  std::string error;
  bool ok = false;
  // Whatever the reader throws becomes the error text here, so a bad archive takes the same way
  // back to the main thread as a good one.
  try {
    // The platform reader refuses the whole archive when any entry would land
    // outside the folder, before anything is written.
    platform::ZipArchive archive = platform::ZipArchive::OpenMemory(std::move(*bytes));
    archive.ExtractTo(request->destinationFolderPath);
    ok = true;
  } catch (const std::exception& e) {
    error = e.what();
  }
  TaskExecutorScript* executor = TaskExecutorScript::Instance();
  if (executor == nullptr) return;
  executor->ScheduleTask([this, request, alive, ok, error] {
    // Tested on the main thread when the task runs, since the object may have been destroyed while
    // the task was waiting.
    if (!*alive) return;
    CheckForPendingRequests(request->destinationFolderPath);
    if (ok) {
      if (request->successCallback) request->successCallback();
    } else if (request->failureCallback) {
      request->failureCallback(error);
    }
  });
}

void CompressedFileDownloader::CheckForPendingRequests(const std::string& key) {
  auto it = pendingUnzipRequests_.find(key);
  if (it != pendingUnzipRequests_.end() && !it->second.empty()) {
    // The request is moved out first, because the erase below destroys its slot and may remove the
    // whole map entry.
    DownloadZipFileRequest next = std::move(it->second.front());
    it->second.erase(it->second.begin());
    if (it->second.empty()) pendingUnzipRequests_.erase(it);
    // The key stays in ongoingUnzipRequests_ during the handover, so no new request can slip in
    // ahead of the waiting ones.
    Start(std::move(next));
    return;
  }
  ongoingUnzipRequests_.erase(std::remove(ongoingUnzipRequests_.begin(), ongoingUnzipRequests_.end(), key),
                              ongoingUnzipRequests_.end());
}

void CompressedFileDownloader::OnDestroy() {
  *alive_ = false;
  // The flag is already cleared at this point, so an outcome that a worker still posts is dropped
  // when its task runs.
  if (workers_) workers_->Shutdown();
}
