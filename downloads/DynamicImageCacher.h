#pragma once
// A passive store of named sprites and textures: feature download managers add the pictures of
// the bundles they load, pages look them up by name. Lookups answer at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class DynamicImageCacher : public Manager<DynamicImageCacher> {
 public:
  struct SpriteIdentifier {
    std::string id;
    std::shared_ptr<engine::Sprite> sprite;
    void Fields(engine::FieldVisitor& v) {
      v.Field("id", id);
      v.Field("sprite", sprite);
    }
  };
  struct TextureIdentifier {
    std::string id;
    std::shared_ptr<engine::Texture> texture;
    void Fields(engine::FieldVisitor& v) {
      v.Field("id", id);
      v.Field("texture", texture);
    }
  };

  class IListener {
   public:
    virtual ~IListener() = default;
    virtual void OnSpriteLoaded(const SpriteIdentifier& sprite) = 0;
    virtual void OnSpriteLoadingFailed(const std::string& id) = 0;
    virtual void OnTextureLoaded(const TextureIdentifier& texture) = 0;
    virtual void OnTextureLoadingFailed(const std::string& id) = 0;
  };

  using SpriteCallback = std::function<void(bool found, const std::shared_ptr<engine::Sprite>& sprite)>;
  using TextureCallback = std::function<void(bool found, const std::shared_ptr<engine::Texture>& texture)>;

  // Ids compare exactly; entries without an id are skipped; the first match wins.
  void LoadSpriteWithID(IListener* listener, const std::string& id);
  void LoadSpriteWithID(const std::string& id, const SpriteCallback& callback);
  void LoadTextureWithID(IListener* listener, const std::string& id);
  void LoadTextureWithID(const std::string& id, const TextureCallback& callback);
  std::shared_ptr<engine::Sprite> GetLoadedSprite(const std::string& id) const;
  std::shared_ptr<engine::Texture> GetLoadedTexture(const std::string& id) const;
  // A picture of that id to show: its sprite, else a whole-texture sprite of
  // its texture (the tier bundles hand their pictures over as textures).
  std::shared_ptr<engine::Sprite> GetLoadedPicture(const std::string& id) const;
  // The first sprite entry of that id; textures stay.
  void UnloadIfPresent(const std::string& id);
  // The texture of that id from now on: the first entry of the id is
  // replaced (lookups take the first), else one is added.
  void SetTexture(const std::string& id, std::shared_ptr<engine::Texture> texture);
  // Nothing is ever pending.
  void StopAllRequests(IListener* /*listener*/) {}
  void StopRequest(IListener* /*listener*/, const std::string& /*id*/) {}

  void Fields(engine::FieldVisitor& visitor) override;

  std::vector<SpriteIdentifier> allSprites;
  std::vector<TextureIdentifier> allTextures;
};
