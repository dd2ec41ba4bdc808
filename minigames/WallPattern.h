#pragma once
// Which wall stands at each distance of a tier.

#include <cstdint>

#include "engine/FieldVisitor.h"

namespace Rerora {

struct WallPattern {
  int32_t nearPattern = 0;
  int32_t midPattern = 0;
  int32_t farPattern = 0;
  void Fields(engine::FieldVisitor& v) {
    v.Field("nearPattern", nearPattern);
    v.Field("midPattern", midPattern);
    v.Field("farPattern", farPattern);
  }
};

}  // namespace Rerora
