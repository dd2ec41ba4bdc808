/*
 * Keeps sprites and textures in two plain lists, searched from the front by id. The direct getters
 * return what the search finds, while the listener and callback forms go through one shared helper
 * and answer before they return. Changes act on the same first match as the lookups, so a later
 * entry with the same id stays hidden until the first is removed.
 */
#include "downloads/DynamicImageCacher.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "engine/render/Texture.h"

namespace {
// Takes const and mutable lists alike, and the iterator follows the list, so callers that change
// an entry can share it. An empty id ends at end(), because entries without one are passed over.
template <class List>
auto FindById(List& list, const std::string& id) {
  return std::find_if(list.begin(), list.end(), [&id](const auto& entry) { return !entry.id.empty() && entry.id == id; });
}
// Calls `found` with a copy of the first entry of the id (the callee may change the list), else
// `missing`.
template <class List, class Found, class Missing>
void Lookup(const List& list, const std::string& id, const Found& found, const Missing& missing) {
  auto it = FindById(list, id);
  if (it == list.end()) {
    missing();
    return;
  }
  const auto entry = *it;
  found(entry);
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

std::shared_ptr<engine::Sprite> DynamicImageCacher::GetLoadedPicture(const std::string& id) const {
  if (id.empty()) return nullptr;
  if (auto sprite = GetLoadedSprite(id)) return sprite;
  // A texture that is not a Texture2D turns null here and counts as not found.
  auto texture = std::dynamic_pointer_cast<engine::Texture2D>(GetLoadedTexture(id));
  if (!texture) return nullptr;
  // Each call makes a new sprite and does not store it. A 64 by 32 texture gets the rectangle 0,
  // 0, 64, 32.
  return engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(texture->width()),
                                                      static_cast<float>(texture->height())});
}

void DynamicImageCacher::LoadSpriteWithID(IListener* listener, const std::string& id) {
  if (listener == nullptr) return;
  // Capturing by reference is enough because Lookup calls one of the two before it returns.
  Lookup(allSprites, id, [listener](const SpriteIdentifier& e) { listener->OnSpriteLoaded(e); },
         [listener, &id] { listener->OnSpriteLoadingFailed(id); });
}

void DynamicImageCacher::LoadSpriteWithID(const std::string& id, const SpriteCallback& callback) {
  // Calling an empty std::function would throw, so the request ends here without an answer.
  if (!callback) return;
  Lookup(allSprites, id, [&callback](const SpriteIdentifier& e) { callback(true, e.sprite); },
         [&callback] { callback(false, nullptr); });
}

void DynamicImageCacher::LoadTextureWithID(IListener* listener, const std::string& id) {
  if (listener == nullptr) return;
  Lookup(allTextures, id, [listener](const TextureIdentifier& e) { listener->OnTextureLoaded(e); },
         [listener, &id] { listener->OnTextureLoadingFailed(id); });
}

void DynamicImageCacher::LoadTextureWithID(const std::string& id, const TextureCallback& callback) {
  if (!callback) return;
  Lookup(allTextures, id, [&callback](const TextureIdentifier& e) { callback(true, e.texture); },
         [&callback] { callback(false, nullptr); });
}

void DynamicImageCacher::UnloadIfPresent(const std::string& id) {
  auto it = FindById(allSprites, id);
  // Erasing moves the later entries down, so iterators and references into the list do not outlive
  // this call.
  if (it != allSprites.end()) allSprites.erase(it);
}

void DynamicImageCacher::SetTexture(const std::string& id, std::shared_ptr<engine::Texture> texture) {
  auto it = FindById(allTextures, id);
  if (it != allTextures.end()) {
    // Replaced in place, so the entry keeps its position ahead of later duplicates.
    it->texture = std::move(texture);
  } else {
    allTextures.push_back({id, std::move(texture)});
  }
}

void DynamicImageCacher::Fields(engine::FieldVisitor& visitor) {
  Manager<DynamicImageCacher>::Fields(visitor);
  visitor.Field("allSprites", allSprites);
  visitor.Field("allTextures", allTextures);
}

ENGINE_REGISTER_TYPE(DynamicImageCacher, engine::Component);
