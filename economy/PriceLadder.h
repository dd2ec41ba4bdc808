#pragma once
// The price ladder of a deal: each purchase in the deal period moves one step
// up; purchases the server counted before the offer arrived plus those
// confirmed since give the step, and past the end the last entry holds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace PriceLadder {

inline size_t Step(int32_t maxBuyable, int32_t boughtInThisSession, int32_t remaining) {
  const int32_t step = maxBuyable + boughtInThisSession - remaining;
  return step < 0 ? 0 : static_cast<size_t>(step);
}

template <class T>
T At(const std::vector<T>& list, size_t step, T none) {
  if (list.empty()) return none;
  return step >= list.size() ? list.back() : list[step];
}

}  // namespace PriceLadder
