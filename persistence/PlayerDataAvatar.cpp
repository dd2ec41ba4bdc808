// The player's picture: the player's own, the default picture for guests and
// when the own one fails, and the interface's default picture last.
#include <exception>

#include "downloads/SpriteCacheManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIManager.h"

void PlayerData::InitializeAvatar() {
  if (userData.id.empty()) return;
  int32_t textureSize = -1;
  std::string url = avatarUrl ? avatarUrl(userData.id, textureSize, AvatarUrlSizeTier::Default) : std::string();
  if (loginData.realm == Realm::Guest) url = defaultAvatarUrl ? defaultAvatarUrl() : std::string();
  avatarTextureSize_ = textureSize;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache == nullptr || url.empty()) {
    engine::Debug::Log("[PlayerData] no picture address or image cache; the picture waits");
    return;
  }
  engine::Ref<PlayerData> self(this);
  cache->GetSpriteFromCache(
      url, SpriteCacheManager::PERMANENT_CATEGORY, textureSize,
      [self](const std::shared_ptr<engine::Sprite>& sprite, const std::string& id) {
        if (PlayerData* player = self.get()) player->OnImageReceived(sprite, id);
      },
      [self](const std::string& id) {
        if (PlayerData* player = self.get()) player->OnImageReceivedFailed(id);
      });
}

void PlayerData::OnImageReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& /*url*/) {
  userData.avatar = sprite;
  avatarReceived = true;
  // Receivers read the picture from the profile: messages carry no records.
  if (UIManager* manager = uiManager.get()) {
    manager->gameObject()->BroadcastMessage("OnPlayerAvatarReceived", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void PlayerData::OnImageReceivedFailed(const std::string& url) {
  const std::string fallbackUrl = defaultAvatarUrl ? defaultAvatarUrl() : std::string();
  if (url == fallbackUrl) {
    std::shared_ptr<engine::Sprite> fallback = defaultAvatarSprite ? defaultAvatarSprite() : nullptr;
    if (fallback) {
      OnImageReceived(fallback, url);
    } else {
      // Asking for the same failing address again would never end.
      engine::Debug::LogWarning("[PlayerData] the default picture failed and there is no interface default");
    }
    return;
  }
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache == nullptr || fallbackUrl.empty()) {
    OnImageReceivedFailed(fallbackUrl);
    return;
  }
  engine::Ref<PlayerData> self(this);
  cache->GetSpriteFromCache(
      fallbackUrl, SpriteCacheManager::PERMANENT_CATEGORY, avatarTextureSize_,
      [self](const std::shared_ptr<engine::Sprite>& sprite, const std::string& id) {
        if (PlayerData* player = self.get()) player->OnImageReceived(sprite, id);
      },
      [self](const std::string& id) {
        if (PlayerData* player = self.get()) player->OnImageReceivedFailed(id);
      });
}

bool PlayerData::RemoveUserAvatarSpriteFromCache() {
  try {
    if (SpriteCacheManager* cache = SpriteCacheManager::Instance(); cache != nullptr && avatarUrl) {
      for (AvatarUrlSizeTier tier : {AvatarUrlSizeTier::Small, AvatarUrlSizeTier::Normal, AvatarUrlSizeTier::Large}) {
        int32_t textureSize = -1;
        cache->RemoveSpriteFromCache(avatarUrl(userData.id, textureSize, tier));
      }
    }
    avatarReceived = false;
    InitializeAvatar();
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("[PlayerData] renewing the picture failed: ") + e.what());
    return false;
  }
}
