#pragma once
// Small layout helpers over the interface's rectangles.

namespace engine::ui {
class RectTransform;
}

namespace Quillon::PromoSystem {

struct RectLayoutExtensions {
  // Fills the parent: anchors (0, 0) to (1, 1), pivot in the middle, no offsets.
  static void Stretch(engine::ui::RectTransform& rect);
};

}  // namespace Quillon::PromoSystem
