#pragma once
// Sorting layers: named draw groups; "Default" (id 0) always exists. Layers
// keep the order they were defined in, which is their draw order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  // Defines the layer if it is new (after the existing ones); returns its id.
  static int32_t Define(std::string_view name);
  // -1 for an unknown name (nothing is defined).
  static int32_t NameToID(std::string_view name);
  // Empty for an unknown id.
  static std::string IDToName(int32_t id);
  // Draw position of the layer (0 for Default); -1 for an unknown id.
  static int32_t GetLayerValueFromID(int32_t id);
  static std::vector<std::string> layers();
  static void Reset();
};

}  // namespace engine
