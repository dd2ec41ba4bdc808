/*
 * Fills one row of the contributors list from the manager's entry at the row's index and keeps a
 * copy of that entry for later avatar loads and taps. Binding sets the texts, flag, rank look and
 * colours at once, while the avatar may arrive later through the sprite cache. Since a row is
 * reused for other entries, avatarUrl names the picture now wanted, and answers for another
 * address are dropped. Failed loads are repeated up to a limit, with the default picture standing
 * in.
 */
#include "events/WclTopContributorItem.h"

#include "config/ConfigurationManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "rewards/LevelPerceptionManager.h"
#include "services/facebook/FacebookUtils.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(WclTopContributorItem, UI::SmartScroller::SScrollItem);

namespace {

// Switches only on a real change, so a rebind does not toggle objects that already have the right
// state. A null object is skipped.
void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void Show(engine::Component* c, bool shown) {
  if (c != nullptr) Show(c->gameObject(), shown);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// Null until the shared interface data exists.
std::shared_ptr<engine::Sprite> DefaultAvatar() {
  const UIData* data = UIData::Get();
  return data != nullptr ? data->DefaultAvatarSprite : nullptr;
}

// The avatar frame takes the placeholder's size and place.
void FitTo(engine::ui::RectTransform* frame, const engine::ui::RectTransform* placeholder) {
  if (frame == nullptr || placeholder == nullptr) return;
  frame->SetSizeDelta(placeholder->sizeDelta());
  frame->SetAnchoredPosition(placeholder->anchoredPosition());
}

}  // namespace

// With the default cap, 10000 reads "10000" and 10001 reads "10000+".
std::string WclTopContributorItem::RankText(int64_t rank) {
  if (rank > MAX_VISUALIZABLE_RANK) return std::to_string(MAX_VISUALIZABLE_RANK) + "+";
  return std::to_string(rank);
}

void WclTopContributorItem::Awake() { isAlive = true; }

// Two marks are lowered: isAlive stops the row's own handlers, and the shared flag reaches
// callbacks already handed to the cache, which hold it only weakly.
void WclTopContributorItem::OnDestroy() {
  isAlive = false;
  *alive_ = false;
}

void WclTopContributorItem::OnItemIndexChanged(int32_t newIndex) {
  if (!isAlive) return;
  SScrollItem::OnItemIndexChanged(newIndex);
  const WclManager* wcl = WclManager::Instance();
  const WclUserData* entry = wcl != nullptr ? wcl->GetTopContributorAt(newIndex) : nullptr;
  // Leaves before anything is changed, so a row without a usable entry keeps its last contents.
  if (entry == nullptr || entry->user_id.empty()) return;
  // Copied because the manager's list can be replaced by a later answer while the row still needs
  // the entry.
  data = *entry;
  const PlayerData* player = PlayerData::Instance();
  // True only with player data at hand, which is why the code below may use player unchecked
  // whenever isPlayer holds.
  isPlayer = player != nullptr && data.user_id == player->userData.id;

  // The player's own level is read live, as the entry may lag behind it. Other players' levels
  // pass through the perception manager when there is one.
  int32_t shownLevel = data.level;
  if (isPlayer) {
    shownLevel = player->userData.level();
  } else if (const LevelPerceptionManager* perception = LevelPerceptionManager::Instance()) {
    shownLevel = perception->GetVisiblePlayerLevel(data.user_id, data.level);
  }
  SetText(level.get(), std::to_string(shownLevel));
  ConfigurationManager* config = ConfigurationManager::Instance();
  SetText(expType.get(), config != nullptr ? config->GetUserRank(isPlayer ? player->userData.level() : data.level) : "");
  SetText(name.get(), ServerConnection::CutDisplayName(
                          data.display_name, config != nullptr ? config->GetUsernameLimitCharacters() : std::string()));
  // Tags inside a display name are then drawn as plain characters.
  if (name) name->SetSupportRichText(false);
  SetText(points.get(), std::to_string(data.winnings));
  if (flag) {
    if (const UIData* art = UIData::Get()) flag->SetSprite(art->GetCountryFlagSprite(data.country_code));
  }
  SetRank(data.rank);
  // A new entry starts with its full number of tries.
  avatarFailReceivedAttempts = 0;
  ComputeAvatar();
  Show(bg.get(), isPlayer);
  Show(bg2.get(), !isPlayer);
  if (name) name->SetColor(isPlayer ? engine::Color{1, 1, 1, 1} : engine::Color{0.254f, 0.86f, 0.45f, 1});
}

// Picks one of three looks: ranks 1 to 3 get a medal, others up to 100 the medium number, the rest
// the normal one. Rank 2 takes ranksSprites[1], 57 is medium and 12000 reads "10000+" under the
// default cap. A rank of 0 falls into the medium look.
void WclTopContributorItem::SetRank(int64_t rank) {
  const bool medal = rank >= 1 && rank <= 3;
  const bool medium = !medal && rank <= 100;
  Show(rankImportantBG.get(), medal);
  Show(importantRankGo.get(), medal);
  // Ranks count from 1 and sprites from 0; the size check keeps a short medal list from being read
  // past its end.
  if (medal && importantRankImage && static_cast<size_t>(rank) <= ranksSprites.size())
    importantRankImage->SetSprite(ranksSprites[static_cast<size_t>(rank - 1)]);
  Show(mediumRankGo.get(), medium);
  Show(normalRankGo.get(), !medal && !medium);
  if (medium) SetText(tfMediumRank.get(), RankText(rank));
  if (!medal && !medium) SetText(tfNormalRank.get(), RankText(rank));
  // Medal rows also pass this test, so they share the big avatar place with the medium ones.
  FitTo(avatarParent.get(), rank <= 100 ? avatarPlaceholderBig.get() : avatarPlaceholderSmall.get());
}

void WclTopContributorItem::RetrieveData() {
  avatarFailReceivedAttempts = 0;
  ComputeAvatar();
}

// Chooses an address and cache category, asks the cache and shows something straight away. The
// default address goes with category "p", the others with "t".
void WclTopContributorItem::ComputeAvatar() {
  const ServerConnection* connection = ServerConnection::Instance();
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (connection == nullptr) {
    ShowAvatar(DefaultAvatar());
    return;
  }
  int32_t size = kAvatarSize;
  std::string category = "t";
  if (!data.user_id.empty()) {
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the guest prefix.
    if (data.display_name.rfind(ServerConnection::kGuestPrefix, 0) == 0) {
      avatarUrl = connection->GetDefaultAvatarUrl();
      category = "p";
    } else {
      avatarUrl = connection->GetAvatarUrl(data.user_id, size, ServerConnection::AvatarUrlSizeTier::Small);
    }
  } else {
    const std::optional<std::string> picture =
        Vel_Facebook::Utils::FacebookUtil::GetGraphApiPictureUrl(data.facebook_id.value_or(""), kAvatarSize);
    avatarUrl = picture ? *picture : connection->GetDefaultAvatarUrl();
    if (!picture) category = "p";
  }
  std::shared_ptr<engine::Sprite> cached;
  if (cache != nullptr && !avatarUrl.empty()) {
    // The callbacks may run after the row is gone, so they carry a weak flag and a checked
    // reference instead of a bare pointer.
    std::weak_ptr<bool> alive = alive_;
    engine::Ref<WclTopContributorItem> self(this);
    cached = cache->GetSpriteFromCache(
        avatarUrl, category, size,
        [self, alive](const std::shared_ptr<engine::Sprite>& sprite, const std::string& url) {
          if (!alive.expired() && *alive.lock() && self) self->OnAvatarReceived(sprite, url);
        },
        [self, alive](const std::string& url) {
          if (!alive.expired() && *alive.lock() && self) self->OnAvatarFailedReceived(url);
        });
  }
  // Shown without waiting, so a reused row does not keep the previous entry's picture during the
  // load.
  ShowAvatar(cached != nullptr ? cached : DefaultAvatar());
}

void WclTopContributorItem::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite,
                                             const std::string& requestedUrl) {
  // Rebound since: the answer is another entry's.
  if (!isAlive || requestedUrl != avatarUrl) return;
  avatarFailReceivedAttempts = 0;
  ShowAvatar(sprite);
}

// With a limit of 7, the first six failures ask again and the seventh settles for the default
// picture. Stale failures are dropped before the count, so they cost the current entry no try.
void WclTopContributorItem::OnAvatarFailedReceived(const std::string& requestedUrl) {
  if (!isAlive || requestedUrl != avatarUrl) return;
  if (++avatarFailReceivedAttempts < avatarFailReceivedMaxAttempts) {
    ComputeAvatar();
  } else {
    ShowAvatar(DefaultAvatar());
  }
}

void WclTopContributorItem::ShowAvatar(const std::shared_ptr<engine::Sprite>& sprite) {
  if (avatar) avatar->SetSprite(sprite);
}

void WclTopContributorItem::Signal_OnFriendRelease() {
  if (data.user_id.empty()) return;
  UIRoot::ShowUserInfoPanelForUserId(data.user_id, false, false);
}

// Covers the scene references and medal sprites only. The entry, address and try counter are left
// out because binding sets them anew.
void WclTopContributorItem::Fields(engine::FieldVisitor& v) {
  SScrollItem::Fields(v);
  v.Field("name", name);
  v.Field("level", level);
  v.Field("expType", expType);
  v.Field("points", points);
  v.Field("flag", flag);
  v.Field("avatar", avatar);
  v.Field("bg", bg);
  v.Field("bg2", bg2);
  v.Field("avatarPlaceholderSmall", avatarPlaceholderSmall);
  v.Field("avatarPlaceholderBig", avatarPlaceholderBig);
  v.Field("avatarParent", avatarParent);
  v.Field("rankImportantBG", rankImportantBG);
  v.Field("importantRankGo", importantRankGo);
  v.Field("importantRankImage", importantRankImage);
  v.Field("mediumRankGo", mediumRankGo);
  v.Field("tfMediumRank", tfMediumRank);
  v.Field("normalRankGo", normalRankGo);
  v.Field("tfNormalRank", tfNormalRank);
  v.Field("ranksSprites", ranksSprites);
}

// Built once on the first call and chained to the base row's table, so the base's messages keep
// working.
const engine::MessageTable& WclTopContributorItem::Messages() const {
  static const engine::MessageTable table(
      SScrollItem::Messages(),
      {engine::Message("Signal_OnFriendRelease", &WclTopContributorItem::Signal_OnFriendRelease)});
  return table;
}
