#pragma once

#include <cstdint>

namespace Quillon::RYDownloader::Internal {

// The download manager's lists; All means the three together and is never a destination.
enum class DownloadRequestType : int32_t { Ready = 0, Pending = 1, OnGoing = 2, All = 3 };

}  // namespace Quillon::RYDownloader::Internal
