/*
 * Keeps a list of DrawRecords for blits and texture draws, and paints the texture draws into
 * pixels where there is a render texture to hold them. Blit records the copy, marks the
 * destination and makes it the active target; DrawTexture then draws into whichever target is
 * active. Paint picks between a pixel shader registered under the material's shader name and a
 * plain textured quad. The records and the shader table are function-level statics shared by all
 * callers.
 */
#include "engine/render/Graphics.h"

#include <cmath>
#include <map>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// The initializer of `hooked` runs once, on first use, so a single reset hook is registered
// however often this is called.
std::vector<DrawRecord>& Records() {
  static std::vector<DrawRecord> records;
  static const bool hooked = [] {
    OnEngineReset([] { Records().clear(); });
    return true;
  }();
  (void)hooked;
  return records;
}

// Without a target the area is the whole screen.
Rect WholeOf(const RenderTexture* target) {
  if (target != nullptr) return {0.0f, 0.0f, static_cast<float>(target->width()), static_cast<float>(target->height())};
  return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Unlike the records, this table has no reset hook, so registered shaders outlast an engine reset.
std::map<std::string, Graphics::PixelShader>& Shaders() {
  static std::map<std::string, Graphics::PixelShader> shaders;
  return shaders;
}

// Shades each pixel whose centre lies in the destination rectangle `d`
// (rows from the bottom); the source rectangle maps onto it.
void Shade(const DrawRecord& r, const Rect& d, const Graphics::PixelShader& shader) {
  Color32* pixels = r.destination->ColorBuffer();
  if (pixels == nullptr || d.width <= 0.0f || d.height <= 0.0f) return;
  const int32_t w = r.destination->width(), h = r.destination->height();
  const Rect s = r.sourceRect;
  // A pixel belongs to the rectangle when its centre is at or past the low edge and before the
  // high edge. From 2.5 to 5.5 the bounds are 2 and 5, giving pixels 2, 3 and 4, so rectangles
  // that share an edge never shade the same pixel. The clamps keep the loop inside the buffer.
  const int32_t x0 = std::max(0, static_cast<int32_t>(std::ceil(d.xMin() - 0.5f)));
  const int32_t y0 = std::max(0, static_cast<int32_t>(std::ceil(d.yMin() - 0.5f)));
  const int32_t x1 = std::min(w, static_cast<int32_t>(std::ceil(d.xMax() - 0.5f)));
  const int32_t y1 = std::min(h, static_cast<int32_t>(std::ceil(d.yMax() - 0.5f)));
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      // Measured from the unclamped rectangle, so one that hangs over the target's edge is cut
      // off, not squeezed. With d.x 0, width 4 and a full source, pixel 0 samples at 0.125.
      const Vector2 uv{s.x + (static_cast<float>(x) + 0.5f - d.x) / d.width * s.width,
                       s.y + (static_cast<float>(y) + 0.5f - d.y) / d.height * s.height};
      // The shader's result replaces the pixel without blending.
      pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = Color32(shader(*r.material, uv));
    }
  }
}

// Draws the source part of a texture over the destination rectangle of a
// target that keeps pixels, blended as the default material would.
void Paint(const DrawRecord& r) {
  // A draw to the screen has no pixel buffer here and stays a record only.
  if (!r.destination) return;
  if (r.material) {
    // A registered shader comes before the source check because it can draw with no texture. A
    // material whose shader has no entry falls through to the plain textured quad.
    if (auto found = Shaders().find(r.material->shaderName()); found != Shaders().end()) {
      const Rect top = r.destinationRect;
      // Flips y from the top to the bottom: on a target 100 high, a rectangle at y 10 with height
      // 20 has yMax 30 and starts at row 70.
      Shade(r, Rect{top.x, static_cast<float>(r.destination->height()) - top.yMax(), top.width, top.height}, found->second);
      return;
    }
  }
  if (!r.source) return;
  Color32* pixels = r.destination->ColorBuffer();
  const RasterImage image = RasterImage::Of(r.source.get());
  if (pixels == nullptr || image.pixels == nullptr) return;
  Rasterizer raster(pixels, r.destination->width(), r.destination->height());
  // Screen rectangles count y from the top; pixel rows and texture
  // coordinates from the bottom.
  const Rect top = r.destinationRect, s = r.sourceRect;
  const Rect d{top.x, static_cast<float>(r.destination->height()) - top.yMax(), top.width, top.height};
  // Corners run around the rectangle from the bottom left, each paired with the matching corner of
  // the source.
  const RasterVertex quad[4] = {{d.xMin(), d.yMin(), s.xMin(), s.yMin(), Color::white()},
                                {d.xMin(), d.yMax(), s.xMin(), s.yMax(), Color::white()},
                                {d.xMax(), d.yMax(), s.xMax(), s.yMax(), Color::white()},
                                {d.xMax(), d.yMin(), s.xMax(), s.yMin(), Color::white()}};
  raster.DrawQuad(quad, &image);
}

}  // namespace

void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                    std::shared_ptr<Material> material, int32_t pass) {
  Blit(std::move(source), std::move(destination), std::move(material), pass, Rect{0.0f, 0.0f, 1.0f, 1.0f});
}

void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination, Vector2 scale,
                    Vector2 offset) {
  // Offset becomes the source rectangle's corner and scale its size: scale 0.5 with offset 0.25
  // covers 0.25 to 0.75.
  Blit(std::move(source), std::move(destination), nullptr, -1, Rect{offset.x, offset.y, scale.x, scale.y});
}

void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                    std::shared_ptr<Material> material, int32_t pass, Rect sourceRect) {
  // Returns before anything changes, so the active target stays as it was.
  if (!source) {
    Debug::LogError("Graphics::Blit: no source texture");
    return;
  }
  DrawRecord r;
  r.kind = DrawRecord::Kind::Blit;
  r.source = std::move(source);
  // Copied, not moved, because the destination is still needed below; the last use moves it.
  r.destination = destination;
  r.material = std::move(material);
  r.pass = pass;
  r.sourceRect = sourceRect;
  r.destinationRect = WholeOf(destination.get());
  if (destination) destination->MarkDrawn();
  Records().push_back(std::move(r));
  // Later DrawTexture calls read the active target, so they land in this destination.
  RenderTexture::SetActive(std::move(destination));
}

void Graphics::DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture, Rect sourceRect,
                           std::shared_ptr<Material> material, int32_t pass) {
  // Either one is enough, since a material's shader can produce pixels without a texture.
  if (!texture && !material) {
    Debug::LogError("Graphics::DrawTexture: neither texture nor material");
    return;
  }
  DrawRecord r;
  r.kind = DrawRecord::Kind::DrawTexture;
  r.source = std::move(texture);
  r.destination = RenderTexture::active();
  r.material = std::move(material);
  r.pass = pass;
  r.sourceRect = sourceRect;
  r.destinationRect = screenRect;
  if (r.destination) r.destination->MarkDrawn();
  // Must come before the record is moved into the list, which would leave its pointers empty.
  Paint(r);
  Records().push_back(std::move(r));
}

void Graphics::DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture, std::shared_ptr<Material> material) {
  DrawTexture(screenRect, std::move(texture), Rect{0.0f, 0.0f, 1.0f, 1.0f}, std::move(material), -1);
}

void Graphics::RegisterPixelShader(const std::string& shaderName, PixelShader shader) {
  // Registering a name again replaces the earlier shader.
  Shaders()[shaderName] = std::move(shader);
}

bool Graphics::HasPixelShader(const std::string& shaderName) { return Shaders().count(shaderName) != 0; }

// This is the live list, not a snapshot: later draws add to it and can move its elements, and a
// reset empties it.
const std::vector<DrawRecord>& Graphics::records() { return Records(); }

}  // namespace engine
