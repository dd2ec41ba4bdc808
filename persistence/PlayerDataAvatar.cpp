// The player's picture: the player's own, the default picture for guests and
// when the own one fails, and the interface's default picture last.
#include <exception>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "persistence/PlayerData.h"

namespace {

// Asks the image cache for the picture at `url`; false when there is none.
bool Fetch(PlayerData& player, const std::string& url, int32_t textureSize) {
  const auto& fetch = PlayerData::hooks().fetchPicture;
  if (!fetch) return false;
  engine::Ref<PlayerData> self(&player);
  return fetch(
      url, textureSize,
      [self](const std::shared_ptr<engine::Sprite>& sprite, const std::string& id) {
        if (PlayerData* p = self.get()) p->OnImageReceived(sprite, id);
      },
      [self](const std::string& id) {
        if (PlayerData* p = self.get()) p->OnImageReceivedFailed(id);
      });
}

}  // namespace

void PlayerData::InitializeAvatar() {
  if (userData.id.empty()) return;
  int32_t textureSize = -1;
  std::string url = avatarUrl ? avatarUrl(userData.id, textureSize, AvatarUrlSizeTier::Default) : std::string();
  if (loginData.realm == Realm::Guest) url = defaultAvatarUrl ? defaultAvatarUrl() : std::string();
  avatarTextureSize_ = textureSize;
  if (url.empty() || !Fetch(*this, url, textureSize)) {
    engine::Debug::Log("[PlayerData] no picture address or image cache; the picture waits");
  }
}

void PlayerData::OnImageReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& /*url*/) {
  userData.avatar = sprite;
  avatarReceived = true;
  // Receivers read the picture from the profile: messages carry no records.
  if (engine::GameObject* manager = uiManager.get()) {
    manager->BroadcastMessage("OnPlayerAvatarReceived", {}, engine::SendMessageOptions::DontRequireReceiver);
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
  if (fallbackUrl.empty() || !Fetch(*this, fallbackUrl, avatarTextureSize_)) OnImageReceivedFailed(fallbackUrl);
}

bool PlayerData::RemoveUserAvatarSpriteFromCache() {
  try {
    if (const auto& forget = hooks().forgetPicture; forget && avatarUrl) {
      for (AvatarUrlSizeTier tier : {AvatarUrlSizeTier::Small, AvatarUrlSizeTier::Normal, AvatarUrlSizeTier::Large}) {
        int32_t textureSize = -1;
        forget(avatarUrl(userData.id, textureSize, tier));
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
