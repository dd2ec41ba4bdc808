#pragma once

#include <cstdint>

namespace Quillon::RYAssetBundles {

// How long a category's manifest is retried: attempts within seconds of real time since set-up.
class SetupWebOperationCriteria {
 public:
  SetupWebOperationCriteria() = default;
  SetupWebOperationCriteria(int32_t attempts, float seconds) : maxAttempts(attempts), timeoutInSeconds(seconds) {}

  int32_t maxAttempts = 3;
  float timeoutInSeconds = 5.0f;
};

}  // namespace Quillon::RYAssetBundles
