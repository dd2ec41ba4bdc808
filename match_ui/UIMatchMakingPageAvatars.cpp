// The matchmaking page's avatars: the player's picture (the default one until
// it arrives), the opponent's asked for from the image cache when the pairing
// names it, with the default picture once as the fallback of a failed request.

#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "match/control/TurnManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "persistence/PlayerData.h"
#include "social/OtherUserDataStorage.h"
#include "ui/shell/UIData.h"

namespace {

// Stamps are kept strictly positive, so a time taken at 0 becomes 0.000001 and cannot be mistaken
// for the -1 that marks an unset time on this page.
float Now() {
  const float now = TimeManager::time();
  return now > 0 ? now : 1e-6f;
}

// An empty sprite is ignored, so a card keeps the picture it has until a real one comes.
void PutSprite(const engine::Ref<engine::ui::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::ui::Image* i = image.get(); i != nullptr && sprite) i->SetSprite(sprite);
}

// With the hook unset the address is empty, which the callers below treat as having no default
// picture to ask for.
std::string DefaultAvatarUrl() { return PlayerData::defaultAvatarUrl ? PlayerData::defaultAvatarUrl() : std::string(); }

}  // namespace

// The interface's own sprite comes first and the one from the player data stands in for it; the
// result is null when neither is there.
std::shared_ptr<engine::Sprite> UIMatchMakingPage::DefaultAvatar() {
  if (const UIData* data = UIData::Get(); data != nullptr && data->DefaultAvatarSprite) return data->DefaultAvatarSprite;
  return PlayerData::defaultAvatarSprite ? PlayerData::defaultAvatarSprite() : nullptr;
}

void UIMatchMakingPage::SetupAvatarImage(const std::shared_ptr<engine::Sprite>& sprite) { PutSprite(avatarImage, sprite); }

void UIMatchMakingPage::SetupOpponentAvatarImage(const std::shared_ptr<engine::Sprite>& sprite) {
  PutSprite(avatarImageOpponent, sprite);
}

// The broadcast brings no picture with it, so the sprite is read from the stored user data; while
// that is empty the card stays as it is.
void UIMatchMakingPage::OnPlayerAvatarReceived() {
  const PlayerData* player = PlayerData::Instance();
  if (player != nullptr && player->userData.avatar) SetupAvatarImage(player->userData.avatar);
}

// Either starts a cache request, whose answer stamps opponentDataReceivedTime later, or stamps it
// at once so that the page does not wait for a picture that was never asked for.
void UIMatchMakingPage::RequestOpponentAvatar() {
  const std::optional<std::string> id = OtherUserDataStorage::Instance().GetOpponentIdForImage();
  std::string url;
  int32_t textureSize = -1;
  std::string category = SpriteCacheManager::PERMANENT_CATEGORY;
  // Without an opponent id the request is for the default picture: it goes under the permanent
  // category and keeps the size of -1, while an opponent's own picture goes under the temporary
  // one.
  if (id && !id->empty() && PlayerData::avatarUrl) {
    url = PlayerData::avatarUrl(*id, textureSize, PlayerData::AvatarUrlSizeTier::Default);
    category = SpriteCacheManager::TEMPORARY_CATEGORY;
  } else {
    url = DefaultAvatarUrl();
  }
  // Forgetting the last address first makes answers to earlier requests fail the comparison in the
  // callbacks, even when no new request follows.
  opponentAvatarUrl_.clear();
  const bool online = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
  // Without network the match is played against the device.
  if (!online) GameManager::BotEnabled = true;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  // A rematch, a lost network, a missing cache or an empty address each end here with the card
  // untouched.
  if (isRematching || !online || cache == nullptr || url.empty()) {
    if (online && !isRematching) engine::Debug::Log("UIMatchMakingPage: no opponent picture to ask for; the default stays");
    opponentDataReceivedTime = Now();
    return;
  }
  // The time and the address are set before the call: an answer given within it must match the
  // address, and its reset of the request time must not be overwritten.
  opponentAvatarRequestTime = Now();
  opponentAvatarUrl_ = url;
  // The answer may come after the page is gone, so the callbacks hold a reference and look the
  // page up again instead of keeping a bare pointer.
  engine::Ref<UIMatchMakingPage> self(this);
  cache->GetSpriteFromCache(
      url, category, textureSize,
      [self](const std::shared_ptr<engine::Sprite>& sprite, const std::string& requested) {
        if (UIMatchMakingPage* page = self.get()) page->OnOpponentImageReceived(sprite, requested);
      },
      [self](const std::string& requested) {
        if (UIMatchMakingPage* page = self.get()) page->OnOpponentImageFailedReceived(requested);
      });
}

void UIMatchMakingPage::OnOpponentImageReceived(const std::shared_ptr<engine::Sprite>& sprite,
                                                const std::string& requestedUrl) {
  // A picture for an earlier opponent must not land on this card.
  if (requestedUrl != opponentAvatarUrl_ || !sprite) return;
  SetupOpponentAvatarImage(sprite);
  if (TurnManager* turns = TurnManager::Instance()) turns->OpponentAvatarSprite = sprite;
  // The first picture sets the time; a later one, or one that comes once matchedOpponent is set,
  // still changes the card but leaves the time alone.
  if (opponentDataReceivedTime < 0 && !matchedOpponent) opponentDataReceivedTime = Now();
  // -1 marks that no picture request is running any more.
  opponentAvatarRequestTime = -1;
}

void UIMatchMakingPage::OnOpponentImageReceived(const std::shared_ptr<engine::Texture2D>& tex,
                                                const std::string& requestedUrl) {
  if (!tex) return;
  const float w = static_cast<float>(tex->width());
  const float h = static_cast<float>(tex->height());
  // The sprite spans the whole texture with its pivot in the middle, for example at 64, 64 for a
  // 128 by 128 picture. The address is checked by the overload called here.
  OnOpponentImageReceived(engine::Sprite::Create(tex, engine::Rect{0, 0, w, h}, engine::Vector2{0.5f, 0.5f}),
                          requestedUrl);
}

// The first failure swaps the request for the default picture; a failure of that one matches the
// fallback address and ends the chain, so there is no endless retry.
void UIMatchMakingPage::OnOpponentImageFailedReceived(const std::string& requestedUrl) {
  if (requestedUrl != opponentAvatarUrl_) return;
  const std::string fallback = DefaultAvatarUrl();
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  // The default picture is asked for once; when it fails too the time-out puts the interface's in place.
  if (requestedUrl == fallback || fallback.empty() || cache == nullptr) {
    engine::Debug::LogWarning("UIMatchMakingPage: the opponent's picture failed; the default stands in");
    return;
  }
  // From here answers for the opponent's own address are dropped. The request time is not renewed,
  // so the fallback shares the wait begun by the first request.
  opponentAvatarUrl_ = fallback;
  engine::Ref<UIMatchMakingPage> self(this);
  cache->GetSpriteFromCache(
      fallback, SpriteCacheManager::PERMANENT_CATEGORY, -1,
      [self](const std::shared_ptr<engine::Sprite>& sprite, const std::string& requested) {
        if (UIMatchMakingPage* page = self.get()) page->OnOpponentImageReceived(sprite, requested);
      },
      [self](const std::string& requested) {
        if (UIMatchMakingPage* page = self.get()) page->OnOpponentImageFailedReceived(requested);
      });
}
