#include "engine/render/SpriteRenderer.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_TYPE(engine::SpriteRenderer, engine::Renderer);

namespace engine {

Bounds SpriteRenderer::localBounds() const {
  if (!sprite_) return {};
  Bounds b = sprite_->bounds();
  if (flipX_) b.center.x = -b.center.x;
  if (flipY_) b.center.y = -b.center.y;
  return b;
}

void SpriteRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v.Field("color", color_);
  v.Field("flipX", flipX_);
  v.Field("flipY", flipY_);
}

}  // namespace engine
