#pragma once
// A tier's rhythm of the defensive wall against a computer opponent: so many
// turns with the wall, then so many without.

#include <cstdint>

#include "engine/FieldVisitor.h"

namespace Rerora {

struct WallPattern {
  WallPattern() = default;
  WallPattern(int32_t onTurns, int32_t offTurns) : on(onTurns), off(offTurns), active(onTurns != 0 && offTurns != 0) {}

  int32_t on = 0;
  int32_t off = 0;
  bool active = false;

  void Fields(engine::FieldVisitor& v) {
    v.Field("on", on);
    v.Field("off", off);
    v.Field("active", active);
  }
};

}  // namespace Rerora
