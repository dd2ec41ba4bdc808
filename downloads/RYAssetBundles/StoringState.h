#pragma once

#include <cstdint>

namespace Quillon::RYAssetBundles::Internal {

// Where a bundle is with respect to the disk cache.
enum class StoringState : int32_t { Undefined = 0, NotPresent = 1, Downloading = 2, InCache = 3, Clearing = 4 };

const char* ToString(StoringState state);

}  // namespace Quillon::RYAssetBundles::Internal
