#pragma once
// Edge offsets of a rectangle from its anchors, set in one call.

namespace engine::ui {
class RectTransform;
}

class RectTransformExtensions {
 public:
  // An infinite left or right keeps that side's current offset.
  static void SetRectTransform(engine::ui::RectTransform* rect, float top, float bottom, float left, float right);
};
