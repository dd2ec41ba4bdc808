#pragma once
// The colours a selectable tints its graphic with, per state.

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {
class FieldVisitor;
}

namespace engine::ui {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
  Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
  Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
  Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
  bool operator==(const ColorBlock& other) const = default;
  void Fields(FieldVisitor& v);
};

// How a selectable hands the selection on to its neighbours with keys or a
// pad. The desktop stand-in has no key navigation: the setting is kept for
// the data that gives it.
struct Navigation {
  enum class Mode : int32_t { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  bool wrapAround = false;
  bool operator==(const Navigation& other) const = default;
  void Fields(FieldVisitor& v);
};

}  // namespace engine::ui
