#pragma once
// Draws a texture, optionally through a material and between normalised
// rectangles, into a render texture. Rectangles are (x, y, width, height)
// with 0..1 covering the texture; the destination's origin is its top-left
// corner, as a pixel projection with top 0 gives.

#include <memory>
#include <optional>

#include "engine/math/Rect.h"

namespace engine {
class Material;
class RenderTexture;
class Texture;
}  // namespace engine

class TextureBlitter {
 public:
  using RenderTexturePtr = std::shared_ptr<engine::RenderTexture>;
  using TexturePtr = std::shared_ptr<engine::Texture>;
  using MaterialPtr = std::shared_ptr<engine::Material>;

  static void Blit(const RenderTexturePtr& renderTexture, const TexturePtr& customTexture,
                   const MaterialPtr& customMaterial, bool discardPreviousBlits);
  static void Blit(const RenderTexturePtr& renderTexture, const TexturePtr& customTexture, engine::Rect srcRect,
                   const MaterialPtr& customMaterial, bool discardPreviousBlits);
  static void Blit(const RenderTexturePtr& renderTexture, const TexturePtr& customTexture,
                   std::optional<engine::Rect> destRect, std::optional<engine::Rect> srcRect,
                   const MaterialPtr& customMaterial, bool discardPreviousBlits);
  static void DiscardBlits(const RenderTexturePtr& renderTexture);
  static void BlitInternal(const TexturePtr& srcTexture, std::optional<engine::Rect> srcRect,
                           std::optional<engine::Rect> destRect, const RenderTexturePtr& destRenderTexture,
                           const MaterialPtr& blitMat, bool discardPreviousBlits);
};
