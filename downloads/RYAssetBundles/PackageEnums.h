#pragma once

#include <cstdint>

namespace Quillon::RYAssetBundles::Internal {

// Small enumerations shared by the worker, the operator and the cache.
enum class Operation : int32_t { Download = 0, Load = 1, Unload = 2, Delete = 3, ResolvePendingUnload = 4 };
enum class LowLevelOperationType : int32_t { BundleDownload = 0, BundleLoad = 1, BundleUnload = 2, ManifestInitialization = 3 };
enum class PathType : int32_t { SystemPath = 0, UrlPath = 1, Invalid = 2 };
enum class CacheFileLinesOrder : int32_t { Hash = 0, UnixTimestamp = 1 };
enum class PlatformTarget : int32_t { Android = 0, iOS = 1 };
enum class AssetBundleMode : int32_t { Standard = 0, Simulation = 1 };

}  // namespace Quillon::RYAssetBundles::Internal
