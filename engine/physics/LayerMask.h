#pragma once
// Layer masks over the 32 named layers (names live in engine/Layers.h).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t v) : value(v) {}  // NOLINT: masks convert to and from ints freely
    constexpr operator int32_t() const { return value; }

    constexpr bool Contains(int32_t layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(value) >> layer) & 1u) != 0;
    }

    static constexpr int32_t kLayerCount = 32;

    // Mask of the named layers; unknown names add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> layerNames);
    // -1 for an unknown or empty name.
    static int32_t NameToLayer(std::string_view layerName);
    // Empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int32_t layer);
};

}  // namespace engine
