/*
 * Shows a user's picture by turning an id into an address and asking the shared sprite cache for
 * it. Setup stores who is shown, BuildAddress picks the address and category, and Request either
 * returns a sprite at once or leaves the answer to a callback. Callbacks carry the address they
 * were asked for, which is compared with the current avatarUrl before anything changes. Failures
 * lead to new requests until the attempt limit, then to the default sprite.
 */
#include "clubs/chat/UIAvatar.h"

#include "downloads/SpriteCacheManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIAvatar, engine::Component);

void UIAvatar::Setup(const std::string& id, bool guest) {
  const PlayerData* player = PlayerData::Instance();
  // Without the player record there is no id to compare with, so the former user and picture stay
  // as they are.
  if (player == nullptr) return;
  playerId = id;
  isGuest = guest;
  // Must be set before GetAvatar, because the callbacks treat the player's own picture
  // differently.
  isPlayer = id == player->userData.id;
  GetAvatar();
}

void UIAvatar::GetAvatar() {
  int32_t size = -1;
  std::string category;
  BuildAddress(size, category);
  std::shared_ptr<engine::Sprite> sprite = Request(size, category, false);
  // A null sprite means nothing can be shown right now, so the default fills the gap until a
  // callback replaces it. If UIData is absent too, the icon keeps its present sprite.
  if (sprite == nullptr) {
    if (const UIData* data = UIData::Get()) sprite = data->DefaultAvatarSprite;
  }
  if (profileIcon && sprite != nullptr) profileIcon->SetSprite(sprite);
}

void UIAvatar::Setup(const std::string& id, const std::string& displayName) {
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that does not scan the rest of the name.
  Setup(id, displayName.rfind(ServerConnection::kGuestPrefix, 0) == 0);
}

void UIAvatar::BuildAddress(int32_t& size, std::string& category) {
  size = -1;
  category = SpriteCacheManager::TEMPORARY_CATEGORY;
  if (playerId.empty()) return;
  // The connection's addresses, reached through the player record's hooks.
  if (PlayerData::avatarUrl) avatarUrl = PlayerData::avatarUrl(playerId, size, PlayerData::AvatarUrlSizeTier::Small);
  // Runs after the user's own address is built, so for a guest the shared default address wins and
  // goes into the permanent category.
  if (isGuest) {
    avatarUrl = PlayerData::defaultAvatarUrl ? PlayerData::defaultAvatarUrl() : std::string();
    category = SpriteCacheManager::PERMANENT_CATEGORY;
  }
}

std::shared_ptr<engine::Sprite> UIAvatar::Request(int32_t size, const std::string& category, bool retry) {
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache == nullptr || avatarUrl.empty()) return nullptr;
  // The callbacks hold this reference and test it before each call, since the answer may come
  // after the component is gone.
  engine::Ref<UIAvatar> self(this);
  SpriteCacheManager::ReceivedCallback received;
  // A first request answers to OnAvatarReceivedPlayer, which also accepts the player's own
  // picture; a retry answers to OnAvatarReceived, which ignores it.
  if (retry) {
    received = [self](const std::shared_ptr<engine::Sprite>& s, const std::string& url) {
      if (self) self->OnAvatarReceived(s, url);
    };
  } else {
    received = [self](const std::shared_ptr<engine::Sprite>& s, const std::string& url) {
      if (self) self->OnAvatarReceivedPlayer(s, url);
    };
  }
  return cache->GetSpriteFromCache(avatarUrl, category, size, std::move(received), [self](const std::string& url) {
    if (self) self->OnAvatarFailedReceived(url);
  });
}

void UIAvatar::OnAvatarReceivedPlayer(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  // If Setup has moved on to another user, avatarUrl has changed and a late answer for the former
  // address is dropped here.
  if (!alive || requestedUrl != avatarUrl) return;
  // Success clears the count, so the limit applies to failures in a row.
  avatarFailReceivedAttempts = 0;
  Show(sprite);
}

void UIAvatar::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  if (!alive || requestedUrl != avatarUrl || isPlayer) return;
  avatarFailReceivedAttempts = 0;
  Show(sprite);
}

void UIAvatar::OnAvatarFailedReceived(const std::string& requestedUrl) {
  // The player's own picture keeps what it shows.
  if (!alive || requestedUrl != avatarUrl || isPlayer) return;
  ++avatarFailReceivedAttempts;
  // With the limit at 7 and a count starting from 0, failures 1 to 6 each ask again and the
  // seventh settles on the default.
  if (avatarFailReceivedAttempts >= avatarFailReceivedMaxAttempts) {
    ShowDefault();
    return;
  }
  int32_t size = -1;
  std::string category;
  BuildAddress(size, category);
  if (Request(size, category, true) == nullptr) ShowDefault();
}

void UIAvatar::Show(const std::shared_ptr<engine::Sprite>& sprite) {
  if (profileIcon) profileIcon->SetSprite(sprite);
}

void UIAvatar::ShowDefault() {
  const UIData* data = UIData::Get();
  if (profileIcon && data != nullptr) profileIcon->SetSprite(data->DefaultAvatarSprite);
}

void UIAvatar::OnDestroy() {
  // Makes answers that arrive after destruction return early, even if the reference they hold
  // still tests as set.
  alive = false;
  engine::MonoBehaviour::OnDestroy();
}

void UIAvatar::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("profileIcon", profileIcon);
  v.Field("avatarFailReceivedMaxAttempts", avatarFailReceivedMaxAttempts);
  v.Field("mustRequestAvatar", mustRequestAvatar);
}
