#include "engine/render/Graphics.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

std::vector<DrawRecord>& Records() {
  static std::vector<DrawRecord> records;
  static const bool hooked = [] {
    OnEngineReset([] { Records().clear(); });
    return true;
  }();
  (void)hooked;
  return records;
}

Rect WholeOf(const RenderTexture* target) {
  if (target != nullptr) return {0.0f, 0.0f, static_cast<float>(target->width()), static_cast<float>(target->height())};
  return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                    std::shared_ptr<Material> material, int32_t pass) {
  Blit(std::move(source), std::move(destination), std::move(material), pass, Rect{0.0f, 0.0f, 1.0f, 1.0f});
}

void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination, Vector2 scale,
                    Vector2 offset) {
  Blit(std::move(source), std::move(destination), nullptr, -1, Rect{offset.x, offset.y, scale.x, scale.y});
}

void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                    std::shared_ptr<Material> material, int32_t pass, Rect sourceRect) {
  if (!source) {
    Debug::LogError("Graphics::Blit: no source texture");
    return;
  }
  DrawRecord r;
  r.kind = DrawRecord::Kind::Blit;
  r.source = std::move(source);
  r.destination = destination;
  r.material = std::move(material);
  r.pass = pass;
  r.sourceRect = sourceRect;
  r.destinationRect = WholeOf(destination.get());
  if (destination) destination->MarkDrawn();
  Records().push_back(std::move(r));
  RenderTexture::SetActive(std::move(destination));
}

void Graphics::DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture, Rect sourceRect,
                           std::shared_ptr<Material> material, int32_t pass) {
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
  Records().push_back(std::move(r));
}

void Graphics::DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture, std::shared_ptr<Material> material) {
  DrawTexture(screenRect, std::move(texture), Rect{0.0f, 0.0f, 1.0f, 1.0f}, std::move(material), -1);
}

const std::vector<DrawRecord>& Graphics::records() { return Records(); }
void Graphics::ClearRecords() { Records().clear(); }

}  // namespace engine
