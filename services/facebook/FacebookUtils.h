#pragma once
// Social-network users as the game keeps them, their picture addresses and a
// least-recently-used cache of their pictures.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Vel_Facebook::Utils {

class FacebookUser {
 public:
  FacebookUser(std::string id, std::string name, std::string pictureUrl)
      : id_(std::move(id)), name_(std::move(name)), pictureUrl_(std::move(pictureUrl)) {}
  const std::string& Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const std::string& PictureUrl() const { return pictureUrl_; }
  std::shared_ptr<engine::Sprite> Sprite;

 private:
  std::string id_;
  std::string name_;
  std::string pictureUrl_;
};

class FacebookUtil {
 public:
  // The graph endpoint ("https://host/"), a setting; only https addresses are taken.
  static bool SetGraphEndpoint(const std::string& address);
  static const std::string& GraphEndpoint();

  // Nothing for an empty id or without an endpoint. The id comes from graph
  // answers and server rows, so it is percent-encoded: it can never change the path.
  static std::optional<std::string> GetGraphApiPictureUrl(const std::string& facebookId, int32_t pictureResolution);
  // A graph query path, "/<id>/picture" with "?g&width=..&height=..&type=.." options.
  static std::string GetPictureURL(const std::string& facebookId, std::optional<int32_t> width = std::nullopt,
                                   std::optional<int32_t> height = std::nullopt,
                                   std::optional<std::string> type = std::nullopt);
  static std::shared_ptr<engine::Sprite> CreateSpriteFromTexture(const std::shared_ptr<engine::Texture2D>& texture);
};

class SpritesCache {
 public:
  // 0 or less: no cap.
  explicit SpritesCache(int32_t picturesCap) : picturesCap_(picturesCap) {}

  void Add(const std::string& spriteId, std::shared_ptr<engine::Sprite> sprite);
  bool SpriteIsCached(const std::string& spriteId) const { return cachedSpritesById_.count(spriteId) != 0; }
  std::shared_ptr<engine::Sprite> Get(const std::string& spriteId) const;
  void ClearCache();
  // Least recently used first.
  const std::deque<std::string>& UseOrder() const { return lruSpriteIds_; }

 private:
  void Promote(const std::string& spriteId);

  int32_t picturesCap_;
  std::map<std::string, std::shared_ptr<engine::Sprite>> cachedSpritesById_;
  std::deque<std::string> lruSpriteIds_;
};

}  // namespace Vel_Facebook::Utils
