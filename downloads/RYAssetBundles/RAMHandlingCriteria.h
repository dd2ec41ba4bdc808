#pragma once

#include <cstdint>

#include "engine/FieldVisitor.h"

namespace Quillon::RYAssetBundles {

// When bundles that nobody holds any more really leave RAM.
class RAMHandlingCriteria {
 public:
  enum class UnloadingCriteria : int32_t { Always = 0, IfExceedMemoryBudget = 1, OnDemand = 2, Never = 3 };

  RAMHandlingCriteria(UnloadingCriteria criteria, int32_t budget) : unloadingCriteria(criteria), memoryBudget(budget) {}
  // A copy of `other`, or Always with no budget when there is none.
  explicit RAMHandlingCriteria(const RAMHandlingCriteria* other)
      : unloadingCriteria(other ? other->unloadingCriteria : UnloadingCriteria::Always),
        memoryBudget(other ? other->memoryBudget : 0) {}

  UnloadingCriteria unloadingCriteria = UnloadingCriteria::Always;
  int32_t memoryBudget = 0;  // megabytes

  void Fields(engine::FieldVisitor& v) {
    v.Field("unloadingCriteria", unloadingCriteria);
    v.Field("memoryBudget", memoryBudget);
  }
};

}  // namespace Quillon::RYAssetBundles
