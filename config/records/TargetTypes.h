#pragma once
// The kinds of target and their parts, as the configuration's target sheet
// ("targetsData") names them.

#include <cstdint>

namespace Rerora::Targets {

enum class TargetType : int32_t {
  Bullseye = 0,
  HalfBullseyeTop = 1,
  HalfBullseyeBottom = 2,
  TopLeftAngle = 3,
  TopRightAngle = 4,
  AnimatedBullseye = 5,
  MovableBullseye = 6,
};
inline constexpr int32_t kTargetTypeCount = 7;

enum class TargetPart : int32_t { Inner = 0, Outer = 1 };

}  // namespace Rerora::Targets
