#pragma once
// Placing and scaling plain rectangles about a normalised pivot (texture blit
// rectangles of the character customisation use them).

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

class RectExtensions {
 public:
  static engine::Rect Clone(engine::Rect rect) { return engine::Rect{rect.x, rect.y, rect.width, rect.height}; }
  static engine::Rect RePositionOnPivot(engine::Rect rect, engine::Vector2 newPosition, engine::Vector2 pivot) {
    return engine::Rect{newPosition.x - rect.width * pivot.x, newPosition.y - rect.height * pivot.y, rect.width,
                        rect.height};
  }
  static engine::Rect Scale(engine::Rect rect, float scaleX, float scaleY, engine::Vector2 pivot) {
    const float width = rect.width * scaleX;
    const float height = rect.height * scaleY;
    return engine::Rect{rect.x - (width - rect.width) * pivot.x, rect.y - (height - rect.height) * pivot.y, width, height};
  }
};
