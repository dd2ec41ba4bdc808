#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Quillon::RYAssetBundles::Internal {

// One cached bundle: the hash of the cached copy and when it was stored (seconds since 1970).
class CacheData {
 public:
  CacheData() = default;
  CacheData(std::string hash, uint64_t timestamp) : hashcode(std::move(hash)), unixTimestamp(timestamp) {}

  std::string hashcode;
  uint64_t unixTimestamp = 0;
  bool downloadedInCurrentSession = false;
};

}  // namespace Quillon::RYAssetBundles::Internal
