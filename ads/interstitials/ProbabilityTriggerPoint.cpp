/*
 * Counts trigger calls up to a drawn threshold, then rolls a chance on each call until one
 * succeeds, which clears the count and draws a new threshold. The parameter callbacks are asked at
 * each use and not cached, so a changed probability applies from the next roll, but a changed
 * range only from the next draw.
 */
#include "ads/interstitials/ProbabilityTriggerPoint.h"

#include <stdexcept>
#include <utility>

#include "engine/math/Random.h"

namespace Vel_Interstitials::TriggerPoints {

ProbabilityTriggerPoint::ParametersGetter::ParametersGetter(GetBoolParam isEnabled, GetIntParam getProbability,
                                                            GetIntParam getCounterRandomMin,
                                                            GetIntParam getCounterRandomMax)
    : getIsEnabled(std::move(isEnabled)),
      getProbability(std::move(getProbability)),
      getCounterRandomMin(std::move(getCounterRandomMin)),
      getCounterRandomMax(std::move(getCounterRandomMax)) {}

std::string ProbabilityTriggerPoint::ParametersGetter::ToString() const {
  if (!getIsEnabled || !getProbability || !getCounterRandomMin || !getCounterRandomMax)
    throw std::logic_error("ParametersGetter::ToString needs all four parameters");
  return std::string("isEnabled: ") + (getIsEnabled() ? "True" : "False") +
         " - probability: " + std::to_string(getProbability()) +
         " - counterRandomMin: " + std::to_string(getCounterRandomMin()) +
         " - counterRandomMax: " + std::to_string(getCounterRandomMax());
}

ProbabilityTriggerPoint::ProbabilityTriggerPoint(std::string name, ParametersGetter parametersGetter)
    : name(std::move(name)), parameters(std::move(parametersGetter)) {
  counterRandom = DrawCounter();
}

// Both ends included; a maximum not above the minimum gives the minimum.
int32_t ProbabilityTriggerPoint::DrawCounter() const {
  const int32_t low = parameters.CounterRandomMin();
  // Bounds 3 and 5 become Range(3, 6), which gives 3, 4 or 5; bounds 5 and 3 make high 4, not
  // above 5, so the result is 5.
  const int32_t high = parameters.CounterRandomMax() + 1;
  return high > low ? engine::Random::Range(low, high) : low;
}

void ProbabilityTriggerPoint::Reset() { counterRandom = DrawCounter(); }

bool ProbabilityTriggerPoint::OnTrigger() {
  // Calls made while disabled do not count towards the threshold.
  if (!parameters.IsEnabled()) return false;
  ++counter;
  // A threshold of 3 turns down two calls and rolls on the third; 0 or 1 rolls on the first. A
  // failed roll keeps the count, so the next call rolls again.
  if (counter < counterRandom) return false;
  // 0 to 100, both included: a probability of 100 fires 100 times in 101.
  if (engine::Random::Range(0, 101) >= parameters.Probability()) return false;
  counter = 0;
  counterRandom = DrawCounter();
  return true;
}

}  // namespace Vel_Interstitials::TriggerPoints
