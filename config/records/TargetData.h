#pragma once
// The points a kind of target gives for its inner and outer parts.

#include <cstdint>

#include "config/records/TargetTypes.h"

struct TargetData {
  Rerora::Targets::TargetType type = Rerora::Targets::TargetType::Bullseye;
  int32_t innerPoints = 0;
  int32_t outerPoints = 0;
};
