#pragma once

#include <memory>

#include "downloads/RYAssetBundles/RAMHandlingCriteria.h"

namespace Quillon::RYAssetBundles {

// What every declared bundle gets unless the caller says otherwise.
class DefaultBehaviours {
 public:
  bool autoDownload = false;
  bool autoLoad = false;
  std::shared_ptr<RAMHandlingCriteria> ramHandlingCriteria;
};

}  // namespace Quillon::RYAssetBundles
