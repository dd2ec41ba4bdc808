#include "downloads/RYDownloader/RYDownloader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "platform/HttpAsyncRequest.h"

namespace Quillon::RYDownloader {

namespace {

DownloadResult CopyLocalFile(const std::string& source, const std::string& target) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error)) return ErrorReason::NetworkError;
  std::filesystem::path part = target;
  part += ".part";
  std::filesystem::copy_file(source, part, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    std::filesystem::remove(part, error);
    return ErrorReason::IOException;
  }
  std::filesystem::rename(part, target, error);
  if (error) {
    std::filesystem::remove(part, error);
    return ErrorReason::IOException;
  }
  return std::nullopt;
}

bool InRange(float code, const std::pair<float, float>& range) { return code >= range.first && code <= range.second; }

}  // namespace

bool RYDownloader::IsPaused(const FileOperation* operation) {
  return IsTotallyPaused() || (operation != nullptr && operation->paused);
}

engine::Routine RYDownloader::WaitWhileIsPaused(std::shared_ptr<FileOperation> operation) {
  while (IsPaused(operation.get())) co_await engine::NextFrame{};
}

std::string RYDownloader::NoCache(const std::string& address) {
  // Its own generator: a retry lands on whatever frame the network allows,
  // and must not move the draws a match takes from the engine's generator.
  thread_local std::mt19937 buster{std::random_device{}()};
  return address + "?p=" + std::to_string(std::uniform_int_distribution<int32_t>(0, 999999998)(buster));
}

DownloadResult RYDownloader::GetHttpError(const platform::HttpResponse* response) {
  if (response == nullptr) return ErrorReason::NetworkError;
  const float code = static_cast<float>(response->statusCode);
  if (InRange(code, InternalErrorCodes)) return ErrorReason::InternalError;
  if (response->IsNetworkError() || response->IsHttpError()) return ErrorReason::NetworkError;
  if (response->statusCode == 0) return ErrorReason::NetworkError;
  if (InRange(code, NetworkErrorCodes)) return ErrorReason::NetworkError;
  return std::nullopt;
}

engine::Routine RYDownloader::OnDownloadEnded(ResultCallback onResult, FailAction onFail,
                                              std::shared_ptr<FileOperation> operation, DownloadResult result) {
  if (!result) {
    if (onResult) onResult(std::nullopt);
    co_return;
  }
  if (onFail) onFail();
  if (*result != ErrorReason::Aborted) {
    engine::Routine hold = WaitWhileIsPaused(operation);
    co_await hold;
  }
  if (onResult) onResult(result);
}

// Nested routines are made in a statement of their own and then awaited: some compilers destroy
// the argument temporaries of a call inside a co_await expression twice.
engine::Routine RYDownloader::WaitForDownloadedFile(std::string localPath, std::string remotePath,
                                                    ResultCallback onResult, FailAction onFail,
                                                    std::shared_ptr<FileOperation> operation, int32_t attempts,
                                                    uint64_t maxBytes) {
  {
    engine::Routine hold = WaitWhileIsPaused(operation);
    co_await hold;
  }

  if (localPath.empty() || remotePath.empty()) {
    if (onResult) onResult(ErrorReason::InternalError);
    co_return;
  }

  // Read the way the HTTP client will read it, so an address that passes here is the one fetched.
  DownloadResult result;
  std::string address = remotePath;
  std::string localSource;
  // Packaged copies are "file://" and the path as the file system writes it, unescaped, so it is
  // taken as it stands: as an address, a blank would not parse and a '#' or '?' would cut it short.
  static constexpr std::string_view kFilePrefix = "file://";
  if (address.starts_with(kFilePrefix) && address.size() > kFilePrefix.size() && address[kFilePrefix.size()] == '/') {
    localSource = address.substr(kFilePrefix.size());
  } else if (const auto parsed = platform::HttpUrl::Parse(address)) {
    if (parsed->scheme == "http" || parsed->scheme == "https") {
      address = NoCache(address);
      if (!platform::HttpUrl::Parse(address)) result = ErrorReason::InternalError;
    } else if (parsed->scheme == "file") {
      localSource = parsed->path;
      if (localSource.empty() || localSource.front() != '/') result = ErrorReason::InternalError;
    }
  } else {
    result = ErrorReason::InternalError;
  }
  if (result) {
    engine::Debug::LogWarning("RYDownloader: '" + remotePath + "' is not a usable address");
    engine::Routine end = OnDownloadEnded(std::move(onResult), std::move(onFail), operation, result);
    co_await end;
    co_return;
  }

  // The file handler makes the folder, as the engine's does; a folder that cannot be made shows
  // as a file that cannot be opened.
  {
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(localPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  }

  const int32_t count = attempts < 1 ? 3 : attempts;
  for (int32_t attempt = 0; attempt < count; ++attempt) {
    result.reset();
    if (!localSource.empty()) {
      // Packaged copies: the HTTP client takes no local addresses, so the file is copied here,
      // through a temporary file like any download. Like a request, it answers on a later frame,
      // so that callers that try again on failure never loop within one frame.
      co_await engine::NextFrame{};
      result = CopyLocalFile(localSource, localPath);
      if (operation && !result) operation->progress = 1.0f;
      if (!result || *result == ErrorReason::IOException) break;
      continue;
    }
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Get;
    request.url = address;
    request.bodyFile = localPath;
    request.maxBodyBytes = maxBytes;
    request.headers = {{"Cache-Control", "max-age=0, no-cache, no-store"}, {"Pragma", "no-cache"}};
    auto web = std::make_unique<platform::HttpAsyncRequest>(std::move(request));
    // The transfer runs on its own thread and may already be over here; it is first looked at
    // in the next frame, so the end never comes within the call that started it, however fast.
    co_await engine::NextFrame{};

    // Start: the transfer must pass 1% within the limit; a body of unknown size (chunked) has
    // started with its first byte.
    const auto started = [&web] {
      return web->Progress() > StartedProgress || (web->BytesExpected() < 0 && web->BytesReceived() > 0);
    };
    float timer = 0.0f;
    bool timedOut = false;
    while (!web->IsDone() && !started()) {
      timer += engine::Time::deltaTime();
      if (timer >= MaxSecondsWhileProgressIsZero) {
        timedOut = true;
        break;
      }
      co_await engine::NextFrame{};
    }
    if (timedOut) {
      web.reset();  // aborts the transfer; the partial file goes with it
      result = ErrorReason::Timeout;
      break;
    }

    // Transfer: any progress resets the stall timer, and so do new bytes, which are all that a
    // body of unknown size shows.
    timer = 0.0f;
    float best = 0.0f;
    uint64_t bestBytes = 0;
    while (!web->IsDone()) {
      const float progress = web->Progress();
      const uint64_t bytes = web->BytesReceived();
      if (operation) {
        operation->progress = progress;
        operation->bytesReceived = bytes;
      }
      if (operation && operation->aborted) {
        result = ErrorReason::Aborted;
        break;
      }
      if (progress > best || bytes > bestBytes) {
        best = std::max(best, progress);
        bestBytes = std::max(bestBytes, bytes);
        timer = 0.0f;
      } else {
        timer += engine::Time::deltaTime();
        if (timer >= MaxSecondsWhileProgressIsStopped) {
          result = ErrorReason::Timeout;
          break;
        }
      }
      co_await engine::NextFrame{};
    }
    if (result) {
      web->Abort();
      web.reset();
      break;
    }

    const platform::HttpResponse& response = web->Result();
    if (response.error == platform::HttpError::FileError) {
      result = ErrorReason::IOException;
      break;
    }
    result = GetHttpError(&response);
    if (result) {
      engine::Debug::LogWarning("RYDownloader: " + remotePath + " failed with status " +
                                std::to_string(response.statusCode) +
                                (response.errorMessage.empty() ? std::string() : ": " + response.errorMessage));
    }
    web.reset();
    if (!result) break;
  }

  engine::Routine end = OnDownloadEnded(std::move(onResult), std::move(onFail), operation, result);
  co_await end;
}

}  // namespace Quillon::RYDownloader
