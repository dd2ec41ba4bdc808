#pragma once
// A trigger point that fires every time it is reached.

#include <string>
#include <utility>

#include "ads/interstitials/TriggerPoint.h"

namespace Vel_Interstitials::TriggerPoints {

class UnconditionedTriggerPoint : public TriggerPoint {
 public:
  explicit UnconditionedTriggerPoint(std::string name) : name(std::move(name)) {}
  void Reset() override {}
  bool OnTrigger() override { return true; }

  std::string name;
};

}  // namespace Vel_Interstitials::TriggerPoints
