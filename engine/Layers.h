#pragma once
// The 32 layer names. Layers 0 Default, 1 TransparentFX, 2 Ignore Raycast,
// 4 Water and 5 UI are built in; the game names the others.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int32_t kCount = 32;
  static constexpr int32_t kDefault = 0;

  // Empty for unnamed or out-of-range layers.
  static std::string LayerToName(int32_t layer);
  // -1 when no layer has the name.
  static int32_t NameToLayer(std::string_view name);
  // Ignored (with an error) when out of range.
  static void SetLayerName(int32_t layer, std::string name);
  static void Reset();
};

}  // namespace engine
