/*
 * One leaderboard row, which shows a player, a friend with online status and challenge button, or
 * a promotion or relegation marker. Setup stores the entry, chooses among these forms and fills
 * the labels, and it can run again on the same row for another entry, so it undoes what an earlier
 * entry left behind. Avatars of other players come later: Setup puts up the default picture and
 * raises mustRequestAvatar, and RetrieveData then starts the request. For friends,
 * UpdateFriendStatus and SetChallengeButtons set the status and button, and Update turns the
 * button back on once the cooldown is over.
 */
#include "ranks/UILeaderboardItem.h"

#include "career/tiers/UIChallengeTiersPage.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/qrt/StringUtils.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/Application.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/LevelPerceptionManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/FriendPresence.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "services/facebook/FacebookUtils.h"

ENGINE_REGISTER_TYPE(UILeaderboardItem, engine::MonoBehaviour);

namespace {

void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}
void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}
void Click() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", 1.0f, false);
}
bool NewLeaguesGroupA() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest("new_leagues", {"A"});
}
const engine::Color kOthersName{65.0f / 255.0f, 221.0f / 255.0f, 115.0f / 255.0f, 1.0f};
// Taken off the name's left offset when there is no country flag, so the name moves into the free
// space.
constexpr float kNoFlagShift = 50.0f;

}  // namespace

void UILeaderboardItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("bg2Image", bg2Image);
  v.Field("userBG", userBG);
  v.Field("defaultBG", defaultBG);
  v.Field("rankGroup", rankGroup);
  v.Field("rankBG", rankBG);
  v.Field("rankImportantBG", rankImportantBG);
  v.Field("importantRankGo", importantRankGo);
  v.Field("importantRankImage", importantRankImage);
  v.Field("tfImportantRank", tfImportantRank);
  v.Field("mediumRankGo", mediumRankGo);
  v.Field("tfMediumRank", tfMediumRank);
  v.Field("normalRankGo", normalRankGo);
  v.Field("tfNormalRank", tfNormalRank);
  v.Field("ranksSprites", ranksSprites);
  v.Field("avatarGo", avatarGo);
  v.Field("avatarImage", avatarImage);
  v.Field("userFlag", userFlag);
  v.Field("doubleLinesGroup", doubleLinesGroup);
  v.Field("tfUserName", tfUserName);
  v.Field("tfExpStarsValue", tfExpStarsValue);
  v.Field("tfRankName", tfRankName);
  v.Field("tfTotalWinning", tfTotalWinning);
  v.Field("tripleLinesGroup", tripleLinesGroup);
  v.Field("tfUserNameTripleLine", tfUserNameTripleLine);
  v.Field("tfExpStarsValueTripleLine", tfExpStarsValueTripleLine);
  v.Field("tfRankNameTripleLine", tfRankNameTripleLine);
  v.Field("tfTotalWinningTripleLine", tfTotalWinningTripleLine);
  v.Field("winningsRightGroup", winningsRightGroup);
  v.Field("bt", bt);
  v.Field("leaderboardZoneState", leaderboardZoneState);
  v.Field("userInfo", userInfo);
  v.Field("leaderboardZoneImageLeft", leaderboardZoneImageLeft);
  v.Field("leaderboardZoneImageRight", leaderboardZoneImageRight);
  v.Field("leaderboardZoneText", leaderboardZoneText);
  v.Field("promotionArrow", promotionArrow);
  v.Field("RelegationArrow", RelegationArrow);
  v.Field("onlineStatusGroup", onlineStatusGroup);
  v.Field("tfOnlineStatus", tfOnlineStatus);
  v.Field("recentlyOnlineStatusGroup", recentlyOnlineStatusGroup);
  v.Field("tfRecentlyOnlineStatus", tfRecentlyOnlineStatus);
  v.Field("challengeBtnsGroup", challengeBtnsGroup);
  v.Field("btChallenge", btChallenge);
  v.Field("btChallengeNotChallengeable", btChallengeNotChallengeable);
  v.Field("tfChallenge", tfChallenge);
  v.Field("tfChallengeNotChallengeable", tfChallengeNotChallengeable);
}

const engine::MessageTable& UILeaderboardItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnClickRelease", &UILeaderboardItem::Signal_OnClickRelease),
       engine::Message("Signal_OnFriendRelease", &UILeaderboardItem::Signal_OnFriendRelease),
       engine::Message("Signal_OnChallengeRelease", &UILeaderboardItem::Signal_OnChallengeRelease),
       engine::Message("OnPlayerAvatarReceived", &UILeaderboardItem::OnPlayerAvatarReceived)});
  return table;
}

// SetAvatar, RetrieveData and OnPlayerAvatarReceived do nothing while isAlive is false.
void UILeaderboardItem::Awake() { isAlive = true; }

void UILeaderboardItem::OnDestroy() {
  isAlive = false;
  *alive_ = false;
}

// Smaller amounts keep all their digits, so 1234567 is only grouped; from 9999999 on the shortened
// form is used.
std::string UILeaderboardItem::FormatWinnings(uint64_t winnings) {
  if (winnings < 9999999u) return QRT::Core::StringUtils::FormatGroupSeparator(winnings);
  std::string text = QRT::Core::StringUtils::FormatGroupSeparatorMK(winnings, "F2");
  // Every comma is replaced, whatever its role in the text: 12,34M would become 12.34M.
  if (winnings >= 10000000u)
    for (char& c : text)
      if (c == ',') c = '.';
  return text;
}

std::string UILeaderboardItem::ShownName(const std::string& name, bool friendsBoard, const std::string& separator) {
  // On the friends board only the part before the first space is kept: "Anna Smith" becomes
  // "Anna". Without a space, find gives npos and substr returns the whole name. The cut to the
  // display limit comes after this, on the shortened name.
  const std::string shown = friendsBoard ? name.substr(0, name.find(' ')) : name;
  return ServerConnection::CutDisplayName(shown, separator);
}

// The colour is written on each call because the row may have shown someone else before: white for
// the player, kOthersName for everybody else.
void UILeaderboardItem::SetName(engine::ui::Text* text, const std::string& name, bool player) {
  if (text == nullptr) return;
  // Names come from other players: shown as typed, never as markup.
  text->SetSupportRichText(false);
  text->SetText(name);
  text->SetColor(player ? engine::Color{1, 1, 1, 1} : kOthersName);
}

void UILeaderboardItem::Setup(const protocol::leaderboard_entry& entry, bool setupAsFriend) {
  const PlayerData* player = PlayerData::Instance();
  // The row counts as the player's own when the user ids match; without player data it is treated
  // as someone else's.
  Setup(entry, player != nullptr && entry.user_id() == player->userData.id, setupAsFriend);
}

// The order of steps matters: the entry is stored before the friend status reads its rank, the
// groups are shown or hidden before the labels are filled, and displayName is set before an avatar
// request can look at it.
void UILeaderboardItem::Setup(const protocol::leaderboard_entry& entry, bool isPlayerEntry, bool setupAsFriend) {
  engine::ui::RectTransform* nameRect =
      tfUserName ? dynamic_cast<engine::ui::RectTransform*>(tfUserName->transform()) : nullptr;
  // The name's left offset is read once, before this method first moves it. Reading it again later
  // would pick up the shifted value, and each entry without a flag would push the name another 50
  // units to the left.
  if (!initialized) {
    if (nameRect != nullptr) userNameOffsetMinX = nameRect->offsetMin().x;
    initialized = true;
  }
  leaderboardEntry = entry;

  // A zone marker stands in an entry's place on the league board.
  bool marker = false;
  // An empty user id alone does not make a marker. The zone objects must exist, the test group
  // must match, and the rank must hit one of the two thresholds below; otherwise the entry goes on
  // as an ordinary row.
  if (leaderboardZoneState && userInfo && NewLeaguesGroupA() && entry.user_id().empty()) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const int32_t league = static_cast<int32_t>(entry.league());
    // Without a configuration the threshold is -1, so the p >= 0 test below also keeps the
    // promotion branch from using a null config.
    const int32_t p = config != nullptr ? config->GetLeaguePromotionThreshold(league) : -1;
    const int32_t d = config != nullptr ? config->GetLeagueDemotionThreshold(league) : 0;
    const int32_t t = config != nullptr ? config->GetLeagueTotalPlayers(league) : 0;
    const int32_t rank = static_cast<int32_t>(entry.rank());
    const char* text = nullptr;
    std::shared_ptr<engine::Sprite> arrow;
    // The marker sits at the rank equal to the promotion threshold: with p = 10, the entry of rank
    // 10. Promotion is tested first, so it wins if both zones would match.
    if (rank == p && p >= 0 && config->GetLeaguePromotionActive(league)) {
      text = promotionZoneLocalID;
      // The relegation marker stands d places above the end: with t = 50 and d = 10 it is the
      // entry of rank 40, as 40 + 10 = 50. The null test is needed here because the defaults d = 0
      // and t = 0 would match an entry of rank 0.
      arrow = promotionArrow;
    } else if (rank + d == t && t - d >= 0 && config != nullptr && config->GetLeagueRelegationnActive(league)) {
      text = relegationZoneLocalID;
      arrow = RelegationArrow;
    }
    if (text != nullptr) {
      marker = true;
      Show(leaderboardZoneState.get(), true);
      Show(userInfo.get(), false);
      if (leaderboardZoneImageLeft) leaderboardZoneImageLeft->SetSprite(arrow);
      if (leaderboardZoneImageRight) leaderboardZoneImageRight->SetSprite(arrow);
      SetText(leaderboardZoneText.get(), UIDynamic::LocalizedText(text));
    }
  }
  // A marker hides userInfo, so the player labels below are not filled for it.
  if (marker) return;
  // The row may have been a marker before, so the normal view is brought back.
  Show(leaderboardZoneState.get(), false);
  Show(userInfo.get(), true);

  friendInfo.reset();
  Show(rankImportantBG.get(), false);
  // Stops the cooldown polling of an earlier friend. It has to come before UpdateFriendStatus,
  // which may start the timer again for the new one.
  updateCanInteractWithFriendTimer = -1.0f;
  if (setupAsFriend) {
    const PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
    // Friends without a user id are looked up by their Facebook id. If none is found, friendInfo
    // stays empty and the challenge group is hidden further down.
    friendInfo = friends.GetFriend(entry.user_id().empty() ? entry.facebook_id() : entry.user_id());
  }
  // The row's button is hidden for a known friend without a user id, and for every row when
  // CLICKABLE is false.
  if (bt) Show(bt->gameObject(), !(friendInfo && friendInfo->user_id().empty()) && CLICKABLE);

  isPlayer = isPlayerEntry;
  // The backgrounds carry their own colour: white shows them as drawn. A row
  // without background art keeps its template's colour.
  if (bg2Image) {
    if (auto sprite = isPlayer ? userBG : defaultBG) {
      bg2Image->SetSprite(sprite);
      bg2Image->SetColor({1, 1, 1, 1});
    }
  }
  Show(onlineStatusGroup.get(), false);
  Show(recentlyOnlineStatusGroup.get(), false);

  // Rank 0 means unranked. An unranked friend gets the two-line layout without a rank; a ranked
  // one gets the three-line layout. Rows outside the friends form always use two lines and show
  // the rank group.
  const bool ranked = entry.rank() != 0;
  if (setupAsFriend) {
    Show(rankGroup.get(), ranked);
    Show(rankBG.get(), ranked);
    Show(tripleLinesGroup.get(), ranked);
    Show(doubleLinesGroup.get(), !ranked);
    Show(winningsRightGroup.get(), false);
    Show(challengeBtnsGroup.get(), friendInfo.has_value());
    SetText(tfOnlineStatus.get(), UIDynamic::LocalizedText("friend_online"));
    SetText(tfRecentlyOnlineStatus.get(), UIDynamic::LocalizedText("friend_recently_online"));
    if (friendInfo) UpdateFriendStatus(*friendInfo);
  } else {
    Show(rankGroup.get(), true);
    Show(rankBG.get(), true);
    Show(rankImportantBG.get(), false);
    Show(tripleLinesGroup.get(), false);
    Show(doubleLinesGroup.get(), true);
    Show(winningsRightGroup.get(), true);
    Show(challengeBtnsGroup.get(), false);
  }
  // Checked after the branches above, which have just decided whether the rank group is on.
  if (rankGroup && rankGroup->activeSelf()) SetRank(entry.rank());
  ConfigurationManager* separatorConfig = ConfigurationManager::Instance();
  displayName = ShownName(entry.display_name(), setupAsFriend,
                          separatorConfig != nullptr ? separatorConfig->GetUsernameLimitCharacters() : std::string());

  // Avatars: the player's own is at hand; others' are fetched by RetrieveData.
  const PlayerData* player = PlayerData::Instance();
  const UIData* data = UIData::Get();
  std::shared_ptr<engine::Sprite> defaultAvatar = data != nullptr ? data->DefaultAvatarSprite : nullptr;
  if (isPlayer) {
    // The default picture stands in until the player's own avatar has been received;
    // OnPlayerAvatarReceived then replaces it.
    SetAvatar(player != nullptr && player->avatarReceived && player->userData.avatar ? player->userData.avatar : defaultAvatar);
    mustRequestAvatar = false;
  } else {
    SetAvatar(defaultAvatar);
    // Only marks the request as due. Nothing is fetched until RetrieveData is called, so setting
    // up a row starts no download by itself.
    mustRequestAvatar = true;
  }
  userId = entry.user_id();
  facebookId = entry.facebook_id();

  int32_t level = entry.level();
  if (isPlayer && player != nullptr) {
    // The player's level comes from the local data rather than the entry. For others the
    // perception manager decides the level to show, and the entry's own level is used when there
    // is no manager.
    level = player->userData.level();
  } else if (const LevelPerceptionManager* perception = LevelPerceptionManager::Instance()) {
    level = perception->GetVisiblePlayerLevel(entry.user_id(), entry.level());
  }
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The rank title of other players is based on the entry's level, not on the level from the
  // perception manager, so the title and the number shown may come from different levels.
  const int32_t titleLevel = isPlayer && player != nullptr ? player->userData.level() : entry.level();
  const std::string rankTitle = config != nullptr ? config->GetUserRank(titleLevel) : std::string();
  const std::string winnings = FormatWinnings(entry.winnings());

  // The group made active above decides which set of labels is written; the other set keeps its
  // old texts while hidden.
  if (doubleLinesGroup && doubleLinesGroup->activeSelf()) {
    if (nameRect != nullptr) {
      const engine::Vector2 offset = nameRect->offsetMin();
      const bool noFlag = entry.country_code().empty();
      // Worked out from the remembered offset, so it can move both ways as entries change: from a
      // base of 120 a name without a flag goes to 70, and the next one with a flag returns to 120.
      nameRect->SetOffsetMin({noFlag ? userNameOffsetMinX - kNoFlagShift : userNameOffsetMinX, offset.y});
      if (userFlag) {
        Show(userFlag->gameObject(), !noFlag);
        if (!noFlag && data != nullptr) userFlag->SetSprite(data->GetCountryFlagSprite(entry.country_code()));
      }
    }
    SetName(tfUserName.get(), displayName, isPlayer);
    SetText(tfExpStarsValue.get(), std::to_string(level));
    SetText(tfRankName.get(), rankTitle);
    SetText(tfTotalWinning.get(), winnings);
  } else if (tripleLinesGroup && tripleLinesGroup->activeSelf()) {
    SetName(tfUserNameTripleLine.get(), displayName, isPlayer);
    SetText(tfExpStarsValueTripleLine.get(), std::to_string(level));
    SetText(tfRankNameTripleLine.get(), rankTitle);
    SetText(tfTotalWinningTripleLine.get(), winnings);
  }
}

void UILeaderboardItem::SetRank(uint32_t rank) {
  // Rank 0 changes nothing, so the badges and the avatar's scale stay as they were.
  if (rank < 1) return;
  float scale = 1.15f;
  // Ranks 1 to 3 get the important badge, 4 to 100 the medium one and 101 onwards the normal one.
  // The avatar's scale is 1.15 for the first two and 1.1 for the last.
  const bool important = rank <= 3, medium = rank > 3 && rank <= 100;
  if (!important && !medium) scale = 1.1f;
  if (avatarGo) avatarGo->transform()->SetLocalScale({scale, scale, scale});
  Show(importantRankGo.get(), important);
  Show(rankImportantBG.get(), important);
  Show(mediumRankGo.get(), medium);
  Show(normalRankGo.get(), !important && !medium);
  if (important) {
    // Sprites are stored from rank 1 at index 0, so rank 3 needs at least three of them; if the
    // list is shorter the image keeps its sprite.
    if (importantRankImage && ranksSprites.size() >= rank) importantRankImage->SetSprite(ranksSprites[rank - 1]);
    SetText(tfImportantRank.get(), std::to_string(rank));
  } else if (medium) {
    SetText(tfMediumRank.get(), std::to_string(rank));
  } else {
    SetText(tfNormalRank.get(), std::to_string(rank));
  }
}

void UILeaderboardItem::SetupFlagImage(std::shared_ptr<engine::Sprite> sprite) {
  if (!userFlag) return;
  Show(userFlag->gameObject(), true);
  userFlag->SetSprite(std::move(sprite));
}

void UILeaderboardItem::HideRank() {
  Show(importantRankGo.get(), false);
  Show(normalRankGo.get(), false);
}

void UILeaderboardItem::HideWinningsGroup() { Show(winningsRightGroup.get(), false); }

void UILeaderboardItem::SetAvatar(std::shared_ptr<engine::Sprite> sprite) {
  if (isAlive && avatarImage) avatarImage->SetSprite(std::move(sprite));
}

void UILeaderboardItem::OnPlayerAvatarReceived() {
  const PlayerData* player = PlayerData::Instance();
  // The broadcast concerns the player's own picture, so rows showing other people ignore it.
  if (isAlive && isPlayer && player != nullptr) SetAvatar(player->userData.avatar);
}

// ---------------------------------------------------------------- avatars

void UILeaderboardItem::RetrieveData() {
  // The flag is cleared before the request, so repeated calls for the same entry ask only once;
  // the next Setup for another player's entry raises it again.
  if (!isAlive || !mustRequestAvatar) return;
  // Reset here and not in RequestAvatar, because that method calls itself again after a failure
  // and the count must survive those calls.
  avatarFailReceivedAttempts = 0;
  mustRequestAvatar = false;
  RequestAvatar();
}

// Picks the picture's address, remembers it in avatarUrl and asks the cache for the sprite. With a
// user id it is the player's avatar, or the default one for guests; without a user id it is the
// Facebook picture, or the default one if no address is available.
void UILeaderboardItem::RequestAvatar() {
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  const ServerConnection* connection = ServerConnection::Instance();
  if (cache == nullptr || connection == nullptr) return;
  int32_t size = kAvatarSize;
  std::string category = "t";
  if (!userId.empty()) {
    // rfind with position 0 tests only the start of the name, so the prefix further along does not
    // count.
    if (displayName.rfind(ServerConnection::kGuestPrefix, 0) == 0) {
      avatarUrl = connection->GetDefaultAvatarUrl();
      category = "p";
    } else {
      avatarUrl = connection->GetAvatarUrl(userId, size, ServerConnection::AvatarUrlSizeTier::Small);
    }
  } else {
    const std::optional<std::string> picture = Vel_Facebook::Utils::FacebookUtil::GetGraphApiPictureUrl(facebookId, kAvatarSize);
    avatarUrl = picture ? *picture : connection->GetDefaultAvatarUrl();
    if (!picture) category = "p";
  }
  if (avatarUrl.empty()) return;
  // The answer may come after the row is gone, so the callbacks hold a weak pointer and a Ref
  // instead of the bare this pointer.
  std::weak_ptr<bool> alive = alive_;
  engine::Ref<UILeaderboardItem> self(this);
  // A copy of the address at the time of asking. If the row has been set up again and has
  // requested another picture, avatarUrl differs and the late answer is dropped.
  const std::string asked = avatarUrl;
  cache->GetSpriteFromCache(
      avatarUrl, category, size,
      [self, alive, asked](const std::shared_ptr<engine::Sprite>& sprite, const std::string&) {
        UILeaderboardItem* row = alive.expired() ? nullptr : self.get();
        // Set up again since: the answer is for another entry.
        if (row == nullptr || row->isPlayer || asked != row->avatarUrl) return;
        row->avatarFailReceivedAttempts = 0;
        row->SetAvatar(sprite);
      },
      [self, alive, asked](const std::string&) {
        UILeaderboardItem* row = alive.expired() ? nullptr : self.get();
        if (row == nullptr || row->isPlayer || asked != row->avatarUrl) return;
        // The counter goes up before the comparison, so the limit counts requests in total: with a
        // limit of 3, the first and second failures ask again and the third stops. The default
        // picture set by Setup then stays.
        if (++row->avatarFailReceivedAttempts < row->avatarFailReceivedMaxAttempts) row->RequestAvatar();
      });
}

// ---------------------------------------------------------------- friends

void UILeaderboardItem::UpdateFriendStatus(const protocol::friend_info& statusInfo) {
  // Setup passes the row's own friendInfo, so this can be a self-assignment; other callers replace
  // the stored friend here.
  friendInfo = statusInfo;
  const bool online = Rerora::Friends::IsOnline(statusInfo);
  Show(onlineStatusGroup.get(), online);
  Show(recentlyOnlineStatusGroup.get(), PlayWithFriendsManager::Instance().WasFriendRecentlyOnline(statusInfo.user_id()));
  // The rank comes from the stored entry, not from the status, so a status update keeps the layout
  // that Setup chose for the friend.
  const bool ranked = leaderboardEntry.rank() != 0;
  Show(rankGroup.get(), ranked);
  Show(tripleLinesGroup.get(), ranked);
  Show(rankBG.get(), ranked);
  Show(doubleLinesGroup.get(), !ranked);
  Show(winningsRightGroup.get(), false);
  Show(challengeBtnsGroup.get(), true);
  SetText(tfOnlineStatus.get(), UIDynamic::LocalizedText(online ? "friend_online" : "friend_offline"));
  SetChallengeButtons();
}

void UILeaderboardItem::SetChallengeButtons() {
  if (!friendInfo) return;
  // Exactly one of the two buttons is shown, according to whether the friend can be challenged at
  // all. The cooldown is separate: it only disables the first button and changes its text.
  if (btChallenge) Show(btChallenge->gameObject(), friendInfo->challengeable());
  if (btChallengeNotChallengeable) Show(btChallengeNotChallengeable->gameObject(), !friendInfo->challengeable());
  // A friend just challenged waits out the cooldown before the next challenge.
  const bool possible =
      !friendInfo->user_id().empty() && PlayWithFriendsManager::Instance().CanInteractWithFriend(friendInfo->user_id());
  if (btChallenge) btChallenge->SetInteractable(possible);
  SetText(tfChallenge.get(), UIDynamic::LocalizedText(possible ? "friends_challenge" : "friends_button_sent"));
  SetText(tfChallengeNotChallengeable.get(), UIDynamic::LocalizedText("friends_challenge"));
  if (!possible) {
    // Starts the polling in Update, which turns the button back on when the cooldown is over.
    updateCanInteractWithFriendTimer = TimeManager::time();
    std::optional<protocol::friend_info>& challenging = UIChallengeTiersPage::ChallengingFriendInfo;
    // The pending challenge is dropped only if it is for this friend; one for another friend is
    // left alone.
    if (challenging && challenging->user_id() == friendInfo->user_id()) challenging.reset();
  }
}

void UILeaderboardItem::Update() {
  // A timer of zero or less means there is nothing to wait for. Otherwise the friend is checked
  // about once a second: started at 20.0, the first check comes on the first frame after 21.0, and
  // the timer then restarts from that moment.
  if (updateCanInteractWithFriendTimer <= 0.0f || TimeManager::time() - updateCanInteractWithFriendTimer <= 1.0f) return;
  updateCanInteractWithFriendTimer = TimeManager::time();
  if (friendInfo && !friendInfo->user_id().empty() &&
      PlayWithFriendsManager::Instance().CanInteractWithFriend(friendInfo->user_id())) {
    if (btChallenge) btChallenge->SetInteractable(true);
    SetText(tfChallenge.get(), UIDynamic::LocalizedText("friends_challenge"));
    // Ends the polling. Until the friend can be challenged again, the timer keeps the new time set
    // above and the check repeats.
    updateCanInteractWithFriendTimer = -1.0f;
  }
}

// ---------------------------------------------------------------- taps

namespace {
// Needs both a reachable network and a connection ready for requests. A failure is also reported
// to the game manager, so callers only have to return.
bool NetworkUsable() {
  const ServerConnection* connection = ServerConnection::Instance();
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable && connection != nullptr &&
      connection->CanSendRequest())
    return true;
  if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
  return false;
}
}  // namespace

void UILeaderboardItem::Signal_OnClickRelease() {
  // Tested before the click sound, so a tap without a network plays no click from here.
  if (!NetworkUsable()) return;
  Click();
  UIRoot::ShowUserInfoPanelForUserId(leaderboardEntry.user_id(), false, false);
}

void UILeaderboardItem::Signal_OnFriendRelease() {
  // The friend's user id is preferred; the id from the entry is used when there is no friend or
  // the friend has none.
  UIRoot::ShowUserInfoPanelForUserId(friendInfo && !friendInfo->user_id().empty() ? friendInfo->user_id() : userId, false,
                                     false);
}

void UILeaderboardItem::Signal_OnChallengeRelease() {
  Click();
  if (!friendInfo) return;
  // This comes before the network test, so the explanation is shown even when offline.
  if (!friendInfo->challengeable()) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr)
      message->Setup(UIDynamic::LocalizedText("friend_not_challengeable_title"),
                     UIDynamic::LocalizedText("friend_not_challengeable_descr"), 1.0f, nullptr, false, false,
                     "menu_continue");
    return;
  }
  if (!NetworkUsable()) return;
  // The tier is picked on the challenge page, which brings the board back afterwards.
  if (GameManager* game = GameManager::Instance()) game->ChallengingFromOnlineNotif = false;
  UIChallengeTiersPage::ShowForFriend(*friendInfo, "LeaderboardPopup");
  // The popup is removed last, after friendInfo has been handed to the challenge page.
  if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
}
