/*
 * Draws a logo part into a render texture, tinted by the palette colours where its mask says so.
 * The RawImage overload of Blit provides a target of the right size, BlitIconOnRenderTexture loads
 * the textures and tints into the material, and BlitInternal makes the draw call. Compose is the
 * per-pixel step, registered with the engine under kComposeShader before the draw. Calls share
 * state through the material, which keeps its last values, and through the active render texture,
 * which is put back after the draw.
 */
#include "clubs/ClubLogoUtils.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace RYClubs {

namespace {

// Nearest texel of a readable texture; white for one without pixels (a
// texture that cannot be read tints as plain colour).
engine::Color Sample(const std::shared_ptr<engine::Texture>& texture, engine::Vector2 uv) {
  const auto* image = dynamic_cast<const engine::Texture2D*>(texture.get());
  if (image == nullptr || !image->isReadable()) return engine::Color::white();
  const int32_t w = image->width(), h = image->height();
  // A coordinate of 1.0 would fall one past the edge: with a width of 64 it gives 64 and is
  // clamped to 63.
  const int32_t x = std::clamp(static_cast<int32_t>(uv.x * static_cast<float>(w)), 0, w - 1);
  const int32_t y = std::clamp(static_cast<int32_t>(uv.y * static_cast<float>(h)), 0, h - 1);
  return image->GetPixel(x, y);
}

engine::Color Compose(const engine::Material& material, engine::Vector2 uv) {
  const engine::Color texel = Sample(material.GetTexture("_Texture"), uv);
  const engine::Color mask = Sample(material.GetTexture("_ChannelMask"), uv);
  engine::Color out = texel;
  const std::pair<float, const char*> channels[] = {{mask.r, "_Tint1"}, {mask.g, "_Tint2"}, {mask.b, "_Tint3"}};
  for (const auto& [weight, tint] : channels) {
    // The mask switches a tint on or off at 0.5 and does not blend it. Where several channels
    // pass, their tints multiply: red 0.8 under tints of 0.5 and 0.5 ends as 0.2. Where none
    // passes, the texel stays as it is.
    if (weight < 0.5f) continue;
    const engine::Color t = material.GetColor(tint);
    out = engine::Color(out.r * t.r, out.g * t.g, out.b * t.b, out.a * t.a);
  }
  return out;
}

}  // namespace

void ClubLogoUtils::EnsureComposeShader() {
  // The check makes repeated calls harmless, so BlitInternal can ask before each draw.
  if (!engine::Graphics::HasPixelShader(kComposeShader)) engine::Graphics::RegisterPixelShader(kComposeShader, Compose);
}

bool ClubLogoUtils::Blit(engine::ui::RawImage* destination, std::shared_ptr<engine::Texture> texture,
                         std::shared_ptr<engine::Texture> mask, std::shared_ptr<engine::Material> blitMaterial,
                         const std::vector<engine::Color>& colors) {
  if (destination == nullptr) return false;
  const std::shared_ptr<engine::Texture> current = destination->texture();
  // A target of matching size is kept and drawn over again; a 128x128 texture after a 256x256 one
  // gets a new target. A null texture leaves the destination as it was, and the call returns
  // false.
  if (texture && (!current || current->width() != texture->width() || current->height() != texture->height()))
    destination->SetTexture(GenerateRenderTextureFor(texture));
  auto renderTexture = std::dynamic_pointer_cast<engine::RenderTexture>(destination->texture());
  return BlitIconOnRenderTexture(std::move(texture), std::move(renderTexture), std::move(mask), std::move(blitMaterial),
                                 colors);
}

std::shared_ptr<engine::RenderTexture> ClubLogoUtils::GenerateRenderTextureFor(
    const std::shared_ptr<engine::Texture>& target) {
  if (!target) return nullptr;
  // Taking the source's size is what lets the result pass the size check in
  // BlitIconOnRenderTexture.
  return engine::RenderTexture::Create(target->width(), target->height(), 0, engine::RenderTextureFormat::ARGB32);
}

bool ClubLogoUtils::BlitIconOnRenderTexture(std::shared_ptr<engine::Texture> target,
                                            std::shared_ptr<engine::RenderTexture> renderTexture,
                                            std::shared_ptr<engine::Texture> mask,
                                            std::shared_ptr<engine::Material> blitMaterial,
                                            const std::vector<engine::Color>& colors) {
  // Width and height must match exactly, as nothing is scaled here. On false neither the material
  // nor the render texture has been touched.
  if (!target || !renderTexture || target->width() != renderTexture->width() ||
      target->height() != renderTexture->height())
    return false;
  if (blitMaterial) {
    // Changes the caller's material in place, so logo parts drawn with one material must each set
    // their own values before drawing. Without a material the mask and the colours go unused.
    blitMaterial->SetTexture("_Texture", target);
    blitMaterial->SetTexture("_ChannelMask", mask);
    // Tints past the colours given keep what the material last had.
    const char* tints[] = {"_Tint1", "_Tint2", "_Tint3"};
    // A fourth colour and those after it are ignored.
    for (size_t i = 0; i < colors.size() && i < 3; ++i) blitMaterial->SetColor(tints[i], colors[i]);
  }
  Blit(std::move(renderTexture), std::move(target), std::move(blitMaterial), true);
  return true;
}

void ClubLogoUtils::Blit(std::shared_ptr<engine::RenderTexture> renderTexture,
                         std::shared_ptr<engine::Texture> customTexture, std::shared_ptr<engine::Material> customMaterial,
                         bool discardPreviousBlits) {
  if (!renderTexture) return;
  // Earlier content is given up before the draw. With false the new draw goes on top of what is
  // already there.
  if (discardPreviousBlits) renderTexture->DiscardContents();
  BlitInternal(std::move(customTexture), std::nullopt, std::nullopt, std::move(renderTexture), std::move(customMaterial),
               discardPreviousBlits);
}

void ClubLogoUtils::BlitInternal(std::shared_ptr<engine::Texture> srcTexture, std::optional<engine::Rect> srcRect,
                                 std::optional<engine::Rect> destRect,
                                 std::shared_ptr<engine::RenderTexture> destRenderTexture,
                                 std::shared_ptr<engine::Material> blitMat, bool discardPreviousBlits) {
  if (!destRenderTexture) return;
  EnsureComposeShader();
  // Remembered so that the caller's own render target is active again afterwards; a return added
  // between the two switches would leave this one active.
  const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(destRenderTexture);
  // Clears to transparent, so parts of the target outside the destination rectangle do not show an
  // older logo.
  if (discardPreviousBlits) destRenderTexture->Fill(engine::Color32(0, 0, 0, 0));
  // Both rectangles are fractions of the whole, and a missing one stands for all of it.
  const engine::Rect source = srcRect.value_or(engine::Rect{0, 0, 1, 1});
  const engine::Rect dest = destRect.value_or(engine::Rect{0, 0, 1, 1});
  const float w = static_cast<float>(destRenderTexture->width()), h = static_cast<float>(destRenderTexture->height());
  // Only the destination is scaled to pixels: {0.25, 0.25, 0.5, 0.5} on a 128x128 target becomes
  // {32, 32, 64, 64}. The source rectangle is passed on as fractions.
  engine::Graphics::DrawTexture(engine::Rect{dest.x * w, dest.y * h, dest.width * w, dest.height * h},
                                std::move(srcTexture), source, std::move(blitMat), -1);
  engine::RenderTexture::SetActive(previous);
}

}  // namespace RYClubs
