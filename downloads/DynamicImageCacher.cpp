#include "downloads/DynamicImageCacher.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

namespace {
template <class List>
auto FindById(List& list, const std::string& id) {
  return std::find_if(list.begin(), list.end(), [&id](const auto& entry) { return !entry.id.empty() && entry.id == id; });
}
}  // namespace

std::shared_ptr<engine::Sprite> DynamicImageCacher::GetLoadedSprite(const std::string& id) const {
  auto it = FindById(allSprites, id);
  return it == allSprites.end() ? nullptr : it->sprite;
}

std::shared_ptr<engine::Texture> DynamicImageCacher::GetLoadedTexture(const std::string& id) const {
  auto it = FindById(allTextures, id);
  return it == allTextures.end() ? nullptr : it->texture;
}

void DynamicImageCacher::LoadSpriteWithID(IListener* listener, const std::string& id) {
  if (listener == nullptr) return;
  auto it = FindById(allSprites, id);
  if (it != allSprites.end()) {
    const SpriteIdentifier found = *it;
    listener->OnSpriteLoaded(found);
  } else {
    listener->OnSpriteLoadingFailed(id);
  }
}

void DynamicImageCacher::LoadSpriteWithID(const std::string& id, const SpriteCallback& callback) {
  if (!callback) return;
  auto it = FindById(allSprites, id);
  if (it != allSprites.end()) {
    const auto sprite = it->sprite;
    callback(true, sprite);
  } else {
    callback(false, nullptr);
  }
}

void DynamicImageCacher::LoadTextureWithID(IListener* listener, const std::string& id) {
  if (listener == nullptr) return;
  auto it = FindById(allTextures, id);
  if (it != allTextures.end()) {
    const TextureIdentifier found = *it;
    listener->OnTextureLoaded(found);
  } else {
    listener->OnTextureLoadingFailed(id);
  }
}

void DynamicImageCacher::LoadTextureWithID(const std::string& id, const TextureCallback& callback) {
  if (!callback) return;
  auto it = FindById(allTextures, id);
  if (it != allTextures.end()) {
    const auto texture = it->texture;
    callback(true, texture);
  } else {
    callback(false, nullptr);
  }
}

void DynamicImageCacher::UnloadIfPresent(const std::string& id) {
  auto it = FindById(allSprites, id);
  if (it != allSprites.end()) allSprites.erase(it);
}

void DynamicImageCacher::Fields(engine::FieldVisitor& visitor) {
  Manager<DynamicImageCacher>::Fields(visitor);
  visitor.Field("allSprites", allSprites);
  visitor.Field("allTextures", allTextures);
}

ENGINE_REGISTER_TYPE(DynamicImageCacher, engine::Component);
