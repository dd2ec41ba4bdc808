#pragma once
// The colours of the bag cards by rarity, shared by every panel that shows
// prize cards the way the bag page does.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/math/Color.h"

class UIBagCardSection {
 public:
  // 0 common, 1 premium, 2 VIP.
  static constexpr std::array<engine::Color, 3> cardColors{
      engine::Color(0.8156863f, 0.8156863f, 0.8156863f, 1.0f),
      engine::Color(0.5568628f, 0.8784314f, 0.99607843f, 1.0f),
      engine::Color(0.99215686f, 0.8627451f, 0.0f, 1.0f),
  };
  // An index beyond the colours takes the last one; a negative one the first.
  static engine::Color CardColor(int32_t rarity) {
    const int32_t last = static_cast<int32_t>(cardColors.size()) - 1;
    return cardColors[static_cast<size_t>(std::clamp(rarity, 0, last))];
  }
};
