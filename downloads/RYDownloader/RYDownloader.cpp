#include "downloads/RYDownloader/RYDownloader.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <memory>
#include <optional>

#include "engine/Time.h"
#include "engine/math/Random.h"
#include "platform/HttpAsyncRequest.h"

namespace Quillon::RYDownloader {

namespace {

struct ParsedAddress {
  std::string scheme;  // lower case
};

// An absolute address: "<scheme>://..." with a host for http and https.
std::optional<ParsedAddress> ParseAbsolute(const std::string& address) {
  const size_t colon = address.find("://");
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(address[0]))) return std::nullopt;
  ParsedAddress parsed;
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    parsed.scheme.push_back(static_cast<char>(std::tolower(c)));
  }
  for (const char c : address) {
    if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c))) return std::nullopt;
  }
  const std::string rest = address.substr(colon + 3);
  if (parsed.scheme == "http" || parsed.scheme == "https") {
    const size_t end = rest.find_first_of("/?#");
    if (rest.substr(0, end).empty()) return std::nullopt;
  }
  return parsed;
}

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
  return address + "?p=" + std::to_string(engine::Random::Range(0, 999999999));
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
                                                    std::shared_ptr<FileOperation> operation, int32_t attempts) {
  {
    engine::Routine hold = WaitWhileIsPaused(operation);
    co_await hold;
  }

  if (localPath.empty() || remotePath.empty()) {
    if (onResult) onResult(ErrorReason::InternalError);
    co_return;
  }

  DownloadResult result;
  std::string address = remotePath;
  bool localFile = false;
  if (const auto parsed = ParseAbsolute(address)) {
    localFile = parsed->scheme == "file";
    if (parsed->scheme == "http" || parsed->scheme == "https") {
      address = NoCache(address);
      if (!ParseAbsolute(address)) result = ErrorReason::InternalError;
    }
  } else {
    result = ErrorReason::InternalError;
  }
  if (result) {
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
    if (localFile) {
      // Packaged copies: the HTTP client takes no local addresses, so the file is copied here,
      // through a temporary file like any download.
      result = CopyLocalFile(address.substr(7), localPath);
      if (operation && !result) operation->progress = 1.0f;
      if (!result || *result == ErrorReason::IOException) break;
      co_await engine::NextFrame{};
      continue;
    }
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Get;
    request.url = address;
    request.bodyFile = localPath;
    request.headers = {{"Cache-Control", "max-age=0, no-cache, no-store"}, {"Pragma", "no-cache"}};
    auto web = std::make_unique<platform::HttpAsyncRequest>(std::move(request));

    // Start: the transfer must pass 1% within the limit.
    float timer = 0.0f;
    bool timedOut = false;
    while (!web->IsDone() && web->Progress() <= StartedProgress) {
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

    // Transfer: any progress resets the stall timer.
    timer = 0.0f;
    float best = 0.0f;
    while (!web->IsDone()) {
      const float progress = web->Progress();
      if (operation) operation->progress = progress;
      if (operation && operation->aborted) {
        result = ErrorReason::Aborted;
        break;
      }
      if (progress > best) {
        best = progress;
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
    web.reset();
    if (!result) break;
  }

  engine::Routine end = OnDownloadEnded(std::move(onResult), std::move(onFail), operation, result);
  co_await end;
}

}  // namespace Quillon::RYDownloader
