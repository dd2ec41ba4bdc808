#pragma once
// The popup animator's resting state: an exit has ended when layer 0 is back in it.

#include <cstdint>

#include "engine/animation/AnimatorHash.h"

namespace UIDynamic {

inline int32_t PopupRestingStateHash() {
  static const int32_t hash = engine::StringToHash("Base Layer.PopupStart");
  return hash;
}

}  // namespace UIDynamic
