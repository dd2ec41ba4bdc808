/*
 * Chooses the picture's address and cache category, records the address in state shared with the
 * cache callback, and lets either that callback or the default fill the image.
 */
#include "social/friends/NoticeAvatar.h"

#include "downloads/SpriteCacheManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "net/ServerConnection.h"
#include "ui/shell/UIData.h"

namespace {

// Prefers the sprite from the UI data, then the PlayerData hook; null when neither provides one.
std::shared_ptr<engine::Sprite> DefaultAvatar() {
  if (const UIData* ui = UIData::Get(); ui != nullptr && ui->DefaultAvatarSprite) return ui->DefaultAvatarSprite;
  return PlayerData::defaultAvatarSprite ? PlayerData::defaultAvatarSprite() : nullptr;
}

}  // namespace

const std::string& NoticeAvatar::url() const { return state_->url; }

void NoticeAvatar::Request(const engine::Ref<engine::ui::Image>& image, const std::string& userId,
                           const std::string& displayName, PlayerData::AvatarUrlSizeTier sizeTier) {
  state_->image = image;
  state_->url.clear();
  // A search limited to position 0 is a prefix test.
  const bool guest = displayName.rfind(ServerConnection::kGuestPrefix, 0) == 0;
  int32_t size = -1;
  std::string category = SpriteCacheManager::TEMPORARY_CATEGORY;
  if (guest) {
    if (PlayerData::defaultAvatarUrl) state_->url = PlayerData::defaultAvatarUrl();
    category = SpriteCacheManager::PERMANENT_CATEGORY;
  } else if (PlayerData::avatarUrl && !userId.empty()) {
    state_->url = PlayerData::avatarUrl(userId, size, sizeTier);
  }
  std::shared_ptr<engine::Sprite> cached;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache != nullptr && !state_->url.empty()) {
    // Weak, so a pending download does not keep the notice's state alive.
    std::weak_ptr<State> alive = state_;
    cached = cache->GetSpriteFromCache(
        state_->url, category, size,
        [alive](const std::shared_ptr<engine::Sprite>& sprite, const std::string& requested) {
          const std::shared_ptr<State> s = alive.lock();
          if (s && requested == s->url && sprite && s->image.get() != nullptr) s->image->SetSprite(sprite);
        },
        // A failed picture leaves the default in place.
        [](const std::string&) {});
  }
  // Also reached without a cache or an address. A sprite found at once is not set here; only the
  // callback sets it.
  if (!cached && image.get() != nullptr) image->SetSprite(DefaultAvatar());
}
