#pragma once
// Downloads a zip archive into memory and extracts it into a folder on a
// worker thread. Work is serialised per folder: while one archive goes into a
// folder, later requests for that folder wait and run one after another.
// Callbacks run on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace platform {
class ThreadPool;
}

class CompressedFileDownloader : public engine::MonoBehaviour {
 public:
  // The engine's hook, beside the private start of one request.
  using engine::MonoBehaviour::Start;
  using SuccessCallback = std::function<void()>;
  using FailureCallback = std::function<void(const std::string& error)>;

  struct DownloadZipFileRequest {
    std::string fullNetworkPath;
    std::string destinationFolderPath;
    SuccessCallback successCallback;
    FailureCallback failureCallback;
  };

  CompressedFileDownloader();
  ~CompressedFileDownloader() override;

  // Bound of one archive request in seconds; 0 leaves it unbounded. A setting
  // of the caller (the configuration download sets its own).
  double requestTimeoutSeconds = 0.0;
  // Connect time-out of a request in seconds.
  double connectTimeoutSeconds = 10.0;
  // A CA trusted besides the system store (tests only).
  std::string extraCaFile;
  // The largest archive taken; a larger answer fails the request unread.
  uint64_t maxArchiveBytes = 32ull * 1024 * 1024;

  // Exactly one of the callbacks is called later on the main thread (when set).
  void DownloadZippedFiles(const std::string& fullNetworkPath, const std::string& destinationFolderPath,
                           SuccessCallback successCallback, FailureCallback failureCallback);

  // Folders with a request in progress, and the requests waiting for them.
  const std::vector<std::string>& OngoingUnzipRequests() const { return ongoingUnzipRequests_; }
  size_t PendingCount(const std::string& folderKey) const;

  void OnDestroy() override;

 private:
  static engine::Routine DownloadRoutine(CompressedFileDownloader* self, DownloadZipFileRequest request,
                                         std::shared_ptr<bool> alive);
  void ExtractZippedFiles(std::string bytes, DownloadZipFileRequest request);
  void WorkerThread_Unzip(std::shared_ptr<DownloadZipFileRequest> request, std::shared_ptr<std::string> bytes,
                          std::shared_ptr<bool> alive);
  void CheckForPendingRequests(const std::string& key);
  void Start(DownloadZipFileRequest request);

  std::vector<std::string> ongoingUnzipRequests_;
  std::map<std::string, std::vector<DownloadZipFileRequest>> pendingUnzipRequests_;
  std::unique_ptr<platform::ThreadPool> workers_;
  // Cleared on destroy, so results that arrive later are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
