#pragma once

#include <cstdint>
#include <optional>

namespace Quillon::RYDownloader {

// Why a download failed. A result is std::optional<ErrorReason>: empty on success.
enum class ErrorReason : int32_t {
  NetworkError = 0,
  InternalError = 1,
  InsufficientSpace = 2,
  Aborted = 3,
  Timeout = 4,
  IOException = 5,
  IsOffline = 6,
};

using DownloadResult = std::optional<ErrorReason>;

const char* ToString(ErrorReason reason);

}  // namespace Quillon::RYDownloader
