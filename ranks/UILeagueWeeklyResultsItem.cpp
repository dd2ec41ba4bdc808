/*
 * Fills one league row from its LeagueData and puts the player's picture on the row's marker.
 * Setup is the entry point and calls SetupProfileIcon, which may finish later through the sprite
 * cache's callbacks. Those callbacks and the row share avatarUrl, which tells whether an answer is
 * still wanted. The two protected overrides supply the marker's opacity and the promotion sound to
 * the base row.
 */
#include "ranks/UILeagueWeeklyResultsItem.h"

#include <utility>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "downloads/SpriteCacheManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "protocol/player.pb.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIElement.h"

ENGINE_REGISTER_TYPE(UILeagueWeeklyResultsItem, engine::MonoBehaviour);

void UILeagueWeeklyResultsItem::Fields(engine::FieldVisitor& v) {
  UIWeeklyResultsRow::Fields(v);
  v.Field("leagueIcon", leagueIcon);
  v.Field("leagueIconText", leagueIconText);
  v.Field("avatarHolder", avatarHolder);
  v.Field("avatarIcon", avatarIcon);
  v.Field("avatarIconOutline", avatarIconOutline);
}

void UILeagueWeeklyResultsItem::Setup(const LeagueData& data) {
  if (leagueIcon) leagueIcon->SetSprite(data.iconData.baseIcon);
  if (leagueIconText) {
    leagueIconText->SetText(data.iconData.iconText);
    leagueIconText->SetColor(data.iconData.textColour);
  }
  // A Matrix prize makes no ShowPrize call at all; for the rest, the flag is true for hard
  // currency and false for any other type.
  if (data.prizeType != CostData::CurrencyType::Matrix) ShowPrize(data.prizeType == CostData::CurrencyType::HardCurrency);
  SetupProfileIcon();
  ShowLeague(data);
}

void UILeagueWeeklyResultsItem::ShowMarkerOpaque() {
  // Picture and outline are separate images, so both must be set or the marker would be left half
  // faded.
  SetAlpha(avatarIcon.get(), 1.0f);
  SetAlpha(avatarIconOutline.get(), 1.0f);
}

void UILeagueWeeklyResultsItem::PlayPromotionSound() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_cup_fireworks", 0.6f);
}

// The marker carries the player's own picture; the default avatar shows
// until it arrives, and an answer for an address the row no longer shows is dropped.
void UILeagueWeeklyResultsItem::SetupProfileIcon() {
  const UIData* ui = UIData::Get();
  std::shared_ptr<engine::Sprite> fallback = ui != nullptr ? ui->DefaultAvatarSprite : nullptr;
  if (avatarIcon) avatarIcon->SetSprite(fallback);
  const PlayerData* player = PlayerData::Instance();
  const ServerConnection* connection = ServerConnection::Instance();
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  // Leaving here keeps the default avatar set above.
  if (player == nullptr || connection == nullptr || cache == nullptr) return;
  const protocol::user_data user = player->GetAsUser_data();
  int32_t size = ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Default);
  // Searching backwards from position 0 can match only at the very start, so a name that has the
  // guest prefix further in still counts as a normal user.
  avatarUrl = user.display_name().rfind(ServerConnection::kGuestPrefix, 0) == 0
                  ? connection->GetDefaultAvatarUrl()
                  : connection->GetAvatarUrl(user.user_id(), size, ServerConnection::AvatarUrlSizeTier::Default);
  if (avatarUrl.empty()) return;
  // The callbacks may run after the row is gone, so they hold a Ref and test it instead of
  // capturing this. The address is copied because a later setup can overwrite avatarUrl.
  engine::Ref<UILeagueWeeklyResultsItem> self(this);
  const std::string asked = avatarUrl;
  std::shared_ptr<engine::Sprite> cached = cache->GetSpriteFromCache(
      avatarUrl, SpriteCacheManager::PERMANENT_CATEGORY, size,
      [self, asked](const std::shared_ptr<engine::Sprite>& sprite, const std::string&) {
        UILeagueWeeklyResultsItem* row = self.get();
        if (row != nullptr && row->avatarUrl == asked && row->avatarIcon) row->avatarIcon->SetSprite(sprite);
      },
      [self, asked, fallback](const std::string&) {
        UILeagueWeeklyResultsItem* row = self.get();
        if (row != nullptr && row->avatarUrl == asked && row->avatarIcon) row->avatarIcon->SetSprite(fallback);
      });
  // A sprite returned at once is used directly; a null result leaves the default in place until a
  // callback runs.
  if (cached && avatarIcon) avatarIcon->SetSprite(cached);
}
