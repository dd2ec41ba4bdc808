#pragma once
// Composes one tinted logo layer into a raw image through the compose
// material: "_Texture" is the layer, "_ChannelMask" picks where each of
// "_Tint1".."_Tint3" applies.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class Material;
class RenderTexture;
class Texture;
namespace ui {
class RawImage;
}
}  // namespace engine

namespace RYClubs {

class ClubLogoUtils {
 public:
  // The compose material's shader: where a mask channel (red, green, blue) is
  // set, the texture is multiplied by that channel's tint.
  static constexpr const char* kComposeShader = "RYClubs/LogoCompose";

  static bool Blit(engine::ui::RawImage* destination, std::shared_ptr<engine::Texture> texture,
                   std::shared_ptr<engine::Texture> mask, std::shared_ptr<engine::Material> blitMaterial,
                   const std::vector<engine::Color>& colors);
  // 32-bit colour, no depth; none without a target.
  static std::shared_ptr<engine::RenderTexture> GenerateRenderTextureFor(const std::shared_ptr<engine::Texture>& target);
  static bool BlitIconOnRenderTexture(std::shared_ptr<engine::Texture> target,
                                      std::shared_ptr<engine::RenderTexture> renderTexture,
                                      std::shared_ptr<engine::Texture> mask,
                                      std::shared_ptr<engine::Material> blitMaterial,
                                      const std::vector<engine::Color>& colors);
  static void Blit(std::shared_ptr<engine::RenderTexture> renderTexture, std::shared_ptr<engine::Texture> customTexture,
                   std::shared_ptr<engine::Material> customMaterial, bool discardPreviousBlits);
  static void BlitInternal(std::shared_ptr<engine::Texture> srcTexture, std::optional<engine::Rect> srcRect,
                           std::optional<engine::Rect> destRect, std::shared_ptr<engine::RenderTexture> destRenderTexture,
                           std::shared_ptr<engine::Material> blitMat, bool discardPreviousBlits);

  // Registers the compose shader with the engine's drawing (idempotent).
  static void EnsureComposeShader();
};

}  // namespace RYClubs
