/*
 * Builds picture addresses and graph query paths, turns textures into sprites, and keeps sprites
 * in a cache with least-recently-used eviction. Full addresses start from one process-wide
 * endpoint, which has to be set first and is emptied when the engine resets; query paths do not
 * need it. The cache keeps a map for lookup and a queue for use order, and each change must leave
 * the same ids in both.
 */
#include "services/facebook/FacebookUtils.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "services/PercentEncode.h"

namespace Vel_Facebook::Utils {

namespace {
// The function-local statics are set up on the first call, so the reset handler is registered once
// however often the endpoint is read.
std::string& Endpoint() {
  static std::string endpoint;
  static const bool registered = (engine::OnEngineReset([] { endpoint.clear(); }), true);
  (void)registered;
  return endpoint;
}
}  // namespace

bool FacebookUtil::SetGraphEndpoint(const std::string& address) {
  if (address.rfind("https://", 0) != 0 || address.size() <= 8) {
    engine::Debug::LogError("graph endpoint refused (https only): " + address);
    return false;
  }
  // The stored form ends in a slash, so ids can be appended directly.
  Endpoint() = address.back() == '/' ? address : address + "/";
  return true;
}

const std::string& FacebookUtil::GraphEndpoint() { return Endpoint(); }

std::optional<std::string> FacebookUtil::GetGraphApiPictureUrl(const std::string& facebookId,
                                                               int32_t pictureResolution) {
  if (facebookId.empty() || Endpoint().empty()) return std::nullopt;
  const std::string size = std::to_string(pictureResolution);
  return Endpoint() + Vel_ServicesUtils::PercentEncode(facebookId) + "/picture?width=" + size + "&height=" + size;
}

std::string FacebookUtil::GetPictureURL(const std::string& facebookId, std::optional<int32_t> width,
                                        std::optional<int32_t> height, std::optional<std::string> type) {
  std::string path = "/" + Vel_ServicesUtils::PercentEncode(facebookId) + "/picture";
  if (!width && !height && !type) return path;
  // The leading "g" lets each option begin with "&", whichever of them comes first: a type alone
  // gives "?g&type=large".
  path += "?g";
  if (width) path += "&width=" + std::to_string(*width);
  if (height) path += "&height=" + std::to_string(*height);
  if (type) path += "&type=" + Vel_ServicesUtils::PercentEncode(*type);
  return path;
}

std::shared_ptr<engine::Sprite> FacebookUtil::CreateSpriteFromTexture(const std::shared_ptr<engine::Texture2D>& texture) {
  if (!texture) return nullptr;
  // The rectangle spans the whole texture, and the pivot is given as fractions, so 0.5 and 0.5 is
  // the centre at any size.
  return engine::Sprite::Create(texture,
                                {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                                {0.5f, 0.5f});
}

void SpritesCache::Add(const std::string& spriteId, std::shared_ptr<engine::Sprite> sprite) {
  // Replacing a known id moves it to the newest end and evicts nothing, even when the cache is
  // full.
  if (SpriteIsCached(spriteId)) {
    Promote(spriteId);
    cachedSpritesById_[spriteId] = std::move(sprite);
    return;
  }
  // Entries are added one at a time, so testing for equality catches the cap. With cap 2 holding a
  // and b, adding c drops a first.
  if (picturesCap_ > 0 && static_cast<int32_t>(cachedSpritesById_.size()) == picturesCap_ && !lruSpriteIds_.empty()) {
    // A copy is needed, because pop_front destroys the string that the erase below still uses.
    const std::string oldest = lruSpriteIds_.front();
    lruSpriteIds_.pop_front();
    // The cache is the pictures' owner: dropping the entry frees the sprite.
    cachedSpritesById_.erase(oldest);
  }
  cachedSpritesById_[spriteId] = std::move(sprite);
  lruSpriteIds_.push_back(spriteId);
}

// Looking up does not count as a use: the order changes through Add alone.
std::shared_ptr<engine::Sprite> SpritesCache::Get(const std::string& spriteId) const {
  auto found = cachedSpritesById_.find(spriteId);
  return found == cachedSpritesById_.end() ? nullptr : found->second;
}

void SpritesCache::Promote(const std::string& spriteId) {
  auto found = std::find(lruSpriteIds_.begin(), lruSpriteIds_.end(), spriteId);
  if (found == lruSpriteIds_.end()) return;
  lruSpriteIds_.erase(found);
  lruSpriteIds_.push_back(spriteId);
}

void SpritesCache::ClearCache() {
  lruSpriteIds_.clear();
  cachedSpritesById_.clear();
}

}  // namespace Vel_Facebook::Utils
