/*
 * Derives a sprite's drawn size and local bounds from the sprite's own bounds, the draw mode and
 * the flips, and passes the component's fields to a FieldVisitor after the base class's.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_TYPE(engine::SpriteRenderer, engine::Renderer);

namespace engine {

ENGINE_REGISTRATION {
  TypeRegistry::Instance().RegisterEnum<SpriteDrawMode>(
      "SpriteRenderer.DrawMode",
      {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}});
}

Vector2 SpriteRenderer::size() const {
  // Only a size of zero on both axes falls back to the sprite; {3, 0} is returned as it stands.
  if (size_.x != 0.0f || size_.y != 0.0f || !sprite_) return size_;
  const Vector3 own = sprite_->bounds().size();
  return {own.x, own.y};
}

Bounds SpriteRenderer::localBounds() const {
  if (!sprite_) return {};
  Bounds b = sprite_->bounds();
  if (drawMode_ != SpriteDrawMode::Simple) {
    // The drawn rectangle keeps the sprite's pivot.
    const Vector3 own = b.size();
    const Vector2 drawn = size();
    if (own.x > 0.0f) {
      // The centre is an offset from the pivot, so it scales with the size: own width 2 with
      // centre 1, drawn at 6, gives centre 3.
      b.center.x *= drawn.x / own.x;
      b.extents.x = drawn.x * 0.5f;
    }
    if (own.y > 0.0f) {
      b.center.y *= drawn.y / own.y;
      b.extents.y = drawn.y * 0.5f;
    }
  }
  if (flipX_) b.center.x = -b.center.x;
  if (flipY_) b.center.y = -b.center.y;
  return b;
}

void SpriteRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v.Field("sprite", sprite_);
  v.Field("color", color_);
  v.Field("flipX", flipX_);
  v.Field("flipY", flipY_);
  v.Field("drawMode", drawMode_);
  v.Field("size", size_);
}

}  // namespace engine
