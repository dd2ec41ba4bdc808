/*
 * Turns layer names into bit masks and back-and-forth indices, with the name table itself kept in
 * Layers.
 */
#include "engine/physics/LayerMask.h"

#include "engine/Layers.h"

namespace engine {

// Layers 0 and 3 give 1 + 8 = 9. Bits are gathered unsigned because layer 31 fills the sign bit.
int32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        const int32_t layer = NameToLayer(name);
        if (layer >= 0 && layer < kLayerCount) mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

int32_t LayerMask::NameToLayer(std::string_view layerName) {
    if (layerName.empty()) return -1;
    return Layers::NameToLayer(layerName);
}

std::string LayerMask::LayerToName(int32_t layer) { return Layers::LayerToName(layer); }

}  // namespace engine
