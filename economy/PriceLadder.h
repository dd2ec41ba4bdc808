#pragma once
// The price ladder of a deal: each purchase in the deal period moves one step
// up; purchases the server counted before the offer arrived plus those
// confirmed since give the step, and past the end the last entry holds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace PriceLadder {

// The server's counts may be anything: worked in 64 bits, so no count wraps.
inline int32_t CountLeft(int32_t total, int32_t taken) {
  const int64_t left = static_cast<int64_t>(total) - taken;
  return static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline size_t Step(int32_t maxBuyable, int32_t boughtInThisSession, int32_t remaining) {
  const int64_t step = static_cast<int64_t>(maxBuyable) + boughtInThisSession - remaining;
  return step < 0 ? 0 : static_cast<size_t>(step);
}

template <class T>
T At(const std::vector<T>& list, size_t step, T none) {
  if (list.empty()) return none;
  return step >= list.size() ? list.back() : list[step];
}

}  // namespace PriceLadder
