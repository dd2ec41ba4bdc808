#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "downloads/RYDownloader/ErrorReason.h"
#include "downloads/RYDownloader/FileOperation.h"
#include "engine/Routine.h"

namespace platform {
struct HttpResponse;
}

namespace Quillon::RYDownloader {

// Fetches one remote file into one local path, as a routine that advances once per frame.
// The body goes to "<local path>.part" and replaces the previous copy only once the whole file
// arrived with a success status, so a failed or aborted download never spoils a good copy.
class RYDownloader {
 public:
  using ResultCallback = std::function<void(DownloadResult)>;
  using FailAction = std::function<void()>;

  // Inclusive ranges of response codes (compared as floats, as the server codes are).
  static constexpr std::pair<float, float> InternalErrorCodes{400.0f, 499.0f};
  static constexpr std::pair<float, float> NetworkErrorCodes{500.0f, 511.0f};
  // Summed frame time without progress above 1% after sending, and without any progress during
  // the transfer, after which the download ends with Timeout. New bytes count as progress too, so
  // a body of unknown size (chunked) is judged by what arrives.
  static constexpr float MaxSecondsWhileProgressIsZero = 12.0f;
  static constexpr float MaxSecondsWhileProgressIsStopped = 7.0f;
  static constexpr float StartedProgress = 0.01f;

  // A global hold of every operation; nothing sets it.
  static bool IsTotallyPaused() { return false; }

  // The largest file taken when the caller names no bound.
  static constexpr uint64_t DefaultMaxBytes = 256ull * 1024 * 1024;

  // Calls `onResult` exactly once. `onFail` (may be empty) runs first on an error that passed the
  // path check. `operation` may be null. Attempts below 1 mean 3. A body past `maxBytes` fails
  // the download with a network error (logged), and the file is not written.
  static engine::Routine WaitForDownloadedFile(std::string localPath, std::string remotePath, ResultCallback onResult,
                                               FailAction onFail, std::shared_ptr<FileOperation> operation,
                                               int32_t attempts, uint64_t maxBytes = DefaultMaxBytes);
  static engine::Routine OnDownloadEnded(ResultCallback onResult, FailAction onFail,
                                         std::shared_ptr<FileOperation> operation, DownloadResult result);
  static engine::Routine WaitWhileIsPaused(std::shared_ptr<FileOperation> operation);
  static bool IsPaused(const FileOperation* operation);

  // Appends "?p=<random>" (as is, also after an existing query) so that no cache answers.
  static std::string NoCache(const std::string& address);
  // Null: no request at all. A redirect the client did not follow is an HTTP error, so it never
  // passes for a download.
  static DownloadResult GetHttpError(const platform::HttpResponse* response);
  static bool DownloadedFileIsValid(const std::string& /*localPath*/) { return true; }
};

}  // namespace Quillon::RYDownloader
