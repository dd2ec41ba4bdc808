#pragma once

#include <cstdint>

namespace Quillon::RYAssetBundles {

enum class PriorityLayer : int32_t { Low = 0, Standard = 1, High = 2 };

}  // namespace Quillon::RYAssetBundles
