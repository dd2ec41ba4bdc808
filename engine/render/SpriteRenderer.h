#pragma once
// SpriteRenderer: draws a sprite, tinted, optionally flipped; a sliced or
// tiled sprite is drawn at a size of its own.

#include <memory>

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode : int32_t { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool value) { flipX_ = value; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool value) { flipY_ = value; }

  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
  // The drawn size in world units (used when sliced or tiled); the sprite's
  // own size until one is set.
  Vector2 size() const;
  void SetSize(Vector2 value) { size_ = value; }

  // The sprite's bounds around its pivot (stretched to the drawn size when
  // sliced or tiled), mirrored by the flips.
  Bounds localBounds() const override;

  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{0.0f, 0.0f};  // zero: the sprite's own size
};

}  // namespace engine
