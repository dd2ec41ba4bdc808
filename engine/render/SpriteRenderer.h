#pragma once
// SpriteRenderer: draws a sprite, tinted, optionally flipped.

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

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

  // The sprite's bounds around its pivot, mirrored by the flips.
  Bounds localBounds() const override;

  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
