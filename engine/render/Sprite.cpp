/*
 * Builds sprites from a rectangle of a texture, correcting bad input instead of failing, and
 * derives their size in world units.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
  std::shared_ptr<Sprite> sprite(new Sprite());
  if (texture) {
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // Clamps each edge on its own: on a texture 64 wide, a rect from 50 to 80 becomes 50 to 64.
    // Without a texture the rect is kept as given.
    Rect clipped = Rect::MinMaxRect(std::clamp(rect.xMin(), 0.0f, w), std::clamp(rect.yMin(), 0.0f, h),
                                    std::clamp(rect.xMax(), 0.0f, w), std::clamp(rect.yMax(), 0.0f, h));
    if (clipped.x != rect.x || clipped.y != rect.y || clipped.width != rect.width || clipped.height != rect.height) {
      Debug::LogError("Sprite::Create: rect lies outside texture '" + texture->name() + "'; clipped");
      rect = clipped;
    }
    sprite->SetName(texture->name());
  }
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  // Keeps the divisor in bounds() above zero; zero, negative and NaN values all become 100.
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  sprite->border_ = Vector4{std::max(border.x, 0.0f), std::max(border.y, 0.0f), std::max(border.z, 0.0f),
                            std::max(border.w, 0.0f)};
  return sprite;
}

Bounds Sprite::bounds() const {
  const Vector2 size{rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
  // The pivot is a fraction of the rect and lies at the local origin. A 200 x 100 rect at 100
  // pixels per unit with pivot (0, 0) has size (2, 1) and centre (1, 0.5).
  const Vector2 centre{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y};
  return Bounds({centre.x, centre.y, 0.0f}, {size.x, size.y, 0.0f});
}

}  // namespace engine
