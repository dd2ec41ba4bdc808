#pragma once

#include <cstdint>

namespace Quillon::RYAssetBundles {

// Weights of bundle failures and the thresholds that make them consecutive or give a bundle up.
class RYAssetBundlesPackageErrorPoints {
 public:
  static inline int32_t SmallErrorPoints = 1;
  static inline int32_t MediumErrorPoints = 40;
  static inline int32_t BigErrorPoints = 100;
  static inline int32_t ConsecutiveErrorPointsThreshold = 3;
  static inline int32_t MaxCumulativeErrorPoints = 100;
};

}  // namespace Quillon::RYAssetBundles
