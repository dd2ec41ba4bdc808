#pragma once
// Colours to and from the hexadecimal text that configuration and pages carry.

#include <string>
#include <string_view>

#include "engine/math/Color.h"

class ColorConverter {
 public:
  // "RGB", "RGBA", "RRGGBB" or "RRGGBBAA" without the "#"; white, logged, when unreadable.
  static engine::Color StringToColor(std::string_view htmlString);
  // Six upper-case digits RRGGBB; alpha is dropped.
  static std::string ColorToString(engine::Color color);
};
