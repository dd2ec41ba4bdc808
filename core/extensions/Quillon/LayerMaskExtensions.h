#pragma once

#include <cstdint>

#include "engine/physics/LayerMask.h"

namespace Quillon::Core {

class LayerMaskExtensions {
 public:
  // The mask's integer equal to the layer, or its bit (layer mod 32) set.
  static bool IsInLayerMask(engine::LayerMask layerMask, int32_t layer) {
    if (layerMask.value == layer) return true;
    const int32_t bit = ((layer % 32) + 32) % 32;
    return ((static_cast<uint32_t>(layerMask.value) >> bit) & 1u) != 0;
  }
};

}  // namespace Quillon::Core
