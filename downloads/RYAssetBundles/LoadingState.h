#pragma once

#include <cstdint>

namespace Quillon::RYAssetBundles::Internal {

// Where a bundle is with respect to RAM.
enum class LoadingState : int32_t {
  Undefined = 0,
  NotLoaded = 1,
  WaitForLoading = 2,
  Loading = 3,
  InRam = 4,
  WaitForUnloading = 5,
  Unloading = 6,
};

const char* ToString(LoadingState state);

}  // namespace Quillon::RYAssetBundles::Internal
