#pragma once
// The seeded generator both devices of a match draw from. It is the class
// library's subtractive generator itself (platform::SystemRandom), so a seed
// gives the same numbers on every device and in the platform's own generator.

#include <cstdint>

#include "platform/SystemRandom.h"

namespace Rerora {

class MatchRandom {
 public:
  explicit MatchRandom(int32_t seed = 0) : seed_(seed), generator_(seed) {}

  int32_t seed() const { return seed_; }

  // Raw draw in [0, 2147483646].
  int32_t Next() { return generator_.Next(); }
  // [0, maxValue); std::invalid_argument when maxValue < 0.
  int32_t Next(int32_t maxValue) { return generator_.Next(maxValue); }
  // [minValue, maxValue); minValue when equal; std::invalid_argument when minValue > maxValue.
  int32_t Next(int32_t minValue, int32_t maxValue) { return generator_.Next(minValue, maxValue); }
  // [0, 1).
  double NextDouble() { return generator_.NextDouble(); }

 private:
  int32_t seed_;
  platform::SystemRandom generator_;
};

}  // namespace Rerora
