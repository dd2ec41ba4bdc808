#pragma once
// A trigger point that waits a drawn number of calls, then fires on each
// further call with a chance of `Probability` in 101, and waits anew after
// each firing. Its values come through callbacks so that they may follow
// the configuration at run time.

#include <cstdint>
#include <functional>
#include <string>

#include "ads/interstitials/TriggerPoint.h"

namespace Vel_Interstitials::TriggerPoints {

class ProbabilityTriggerPoint : public TriggerPoint {
 public:
  using GetBoolParam = std::function<bool()>;
  using GetIntParam = std::function<int32_t()>;

  class ParametersGetter {
   public:
    ParametersGetter() = default;
    ParametersGetter(GetBoolParam isEnabled, GetIntParam getProbability, GetIntParam getCounterRandomMin,
                     GetIntParam getCounterRandomMax);

    // Missing callbacks: disabled, probability 100, counts 0.
    bool IsEnabled() const { return getIsEnabled ? getIsEnabled() : false; }
    int32_t Probability() const { return getProbability ? getProbability() : 100; }
    int32_t CounterRandomMin() const { return getCounterRandomMin ? getCounterRandomMin() : 0; }
    int32_t CounterRandomMax() const { return getCounterRandomMax ? getCounterRandomMax() : 0; }
    // Needs all four callbacks; throws std::logic_error otherwise.
    std::string ToString() const;

    GetBoolParam getIsEnabled;
    GetIntParam getProbability, getCounterRandomMin, getCounterRandomMax;
  };

  ProbabilityTriggerPoint(std::string name, ParametersGetter parametersGetter);

  void Reset() override;
  bool OnTrigger() override;

  std::string name;
  int32_t counter = 0;
  int32_t counterRandom = 0;
  ParametersGetter parameters;

 private:
  int32_t DrawCounter() const;
};

}  // namespace Vel_Interstitials::TriggerPoints
