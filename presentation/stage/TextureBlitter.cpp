/*
 * Draws into a render texture by making it the active target for the length of one draw and then
 * restoring the previous one. The public overloads fill in missing rectangles and funnel into
 * BlitInternal, which scales the normalised destination to pixels. Discarding has two parts: the
 * contents are discarded first, then any existing pixels are cleared just before drawing.
 */
#include "presentation/stage/TextureBlitter.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

void TextureBlitter::Blit(const RenderTexturePtr& renderTexture, const TexturePtr& customTexture,
                          const MaterialPtr& customMaterial, bool discardPreviousBlits) {
  Blit(renderTexture, customTexture, std::nullopt, std::nullopt, customMaterial, discardPreviousBlits);
}

void TextureBlitter::Blit(const RenderTexturePtr& renderTexture, const TexturePtr& customTexture,
                          engine::Rect srcRect, const MaterialPtr& customMaterial, bool discardPreviousBlits) {
  Blit(renderTexture, customTexture, std::nullopt, srcRect, customMaterial, discardPreviousBlits);
}

void TextureBlitter::Blit(const RenderTexturePtr& renderTexture, const TexturePtr& customTexture,
                          std::optional<engine::Rect> destRect, std::optional<engine::Rect> srcRect,
                          const MaterialPtr& customMaterial, bool discardPreviousBlits) {
  if (!renderTexture) return;
  if (discardPreviousBlits) DiscardBlits(renderTexture);
  // The order of the rectangles changes here: Blit takes destination then source, BlitInternal
  // source then destination. Both have the same type, so a mix-up would compile.
  BlitInternal(customTexture, srcRect, destRect, renderTexture, customMaterial, discardPreviousBlits);
}

void TextureBlitter::DiscardBlits(const RenderTexturePtr& renderTexture) {
  if (renderTexture) renderTexture->DiscardContents();
}

void TextureBlitter::BlitInternal(const TexturePtr& srcTexture, std::optional<engine::Rect> srcRect,
                                  std::optional<engine::Rect> destRect, const RenderTexturePtr& destRenderTexture,
                                  const MaterialPtr& blitMat, bool discardPreviousBlits) {
  if (!destRenderTexture) return;
  const RenderTexturePtr previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(destRenderTexture);
  if (discardPreviousBlits && !destRenderTexture->drawnPixels().empty()) {
    // Clear to transparent black.
    engine::Color32* pixels = destRenderTexture->ColorBuffer();
    // Clears the whole target, even when the destination rectangle covers just a part of it.
    std::fill(pixels, pixels + destRenderTexture->drawnPixels().size(), engine::Color32{0, 0, 0, 0});
  }
  const engine::Rect src = srcRect.value_or(engine::Rect{0.0f, 0.0f, 1.0f, 1.0f});
  const engine::Rect dst = destRect.value_or(engine::Rect{0.0f, 0.0f, 1.0f, 1.0f});
  const float w = static_cast<float>(destRenderTexture->width());
  const float h = static_cast<float>(destRenderTexture->height());
  // On a 256 by 128 target, (0.5, 0, 0.5, 1) becomes x 128, y 0, width 128, height 128.
  const engine::Rect screen{dst.x * w, dst.y * h, dst.width * w, dst.height * h};
  // With neither texture nor material there is nothing to draw, though a requested clear has
  // already happened.
  if (srcTexture || blitMat) engine::Graphics::DrawTexture(screen, srcTexture, src, blitMat, -1);
  engine::RenderTexture::SetActive(previous);
}
