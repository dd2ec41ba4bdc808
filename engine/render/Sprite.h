#pragma once
// Sprite: a rectangle of a texture with a pivot, sized in world units by
// pixelsPerUnit.

#include <memory>

#include "engine/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

class Sprite : public Object {
 public:
  // `rect` in pixels of the texture; `pivot` normalised within the rect
  // (0.5, 0.5 is the centre). A rect outside the texture is clipped to it,
  // with an error; pixelsPerUnit <= 0 becomes 100. `border` (left, bottom,
  // right, top, in pixels) marks the edges a sliced image keeps unstretched;
  // negative parts become 0.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Vector4 border = {});

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  // Pivot in pixels from the rect's bottom left.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  Vector2 normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vector4 border() const { return border_; }
  // Local bounds in world units, around the pivot.
  Bounds bounds() const;

 private:
  Sprite() = default;
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_;
};

}  // namespace engine
