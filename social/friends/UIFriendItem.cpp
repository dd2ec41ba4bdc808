/*
 * Fills and runs one row of a friends list, which stands for a game friend, a social-network
 * contact or the invite-more offer. Setup picks one of three fillers from the record; each shows
 * its own group of objects and hides the other two, so a row can be refilled with another kind.
 * Pictures come back through callbacks that are matched against the address the row wants now.
 * Update serves two timers, one retrying a failed picture and one lifting a cooldown, both off
 * when negative. The click handlers check input first, then hand over to the managers, the lobby
 * panel or the friends page.
 */
#include "social/friends/UIFriendItem.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TextPlaceholders.h"
#include "core/qrt/StringUtils.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "services/facebook/FacebookUtils.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/FriendPresence.h"
#include "social/friends/PendingChallengesManager.h"
#include "social/friends/RoreviVozer.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "social/panels/UIPlayWithFriendsPanel.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIFriendItem, engine::MonoBehaviour);

UIFriendItem::Hooks& UIFriendItem::hooks() {
  static Hooks h;
  // Runs once, on the first call, and registers a callback that puts empty hooks back at an engine
  // reset, so hooks set for one run do not leak into the next.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

namespace {

using Quillon::Core::ReplacedFirst;

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Parts a template leaves unset are skipped, here and in the helpers below, so the fillers need no
// null checks of their own. SetActive is called only on a real change, which keeps refills from
// toggling objects that are already right.
void Visible(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
template <class T>
void Visible(const engine::Ref<T>& c, bool on) {
  if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
void Label(const engine::Ref<engine::ui::Text>& tf, const std::string& text) {
  if (tf) tf->SetText(text);
}
void Interactable(const engine::Ref<engine::ui::Button>& bt, bool on) {
  if (bt) bt->SetInteractable(on);
}
void Tint(const engine::Ref<engine::ui::Image>& image, const engine::Color& c) {
  if (image) image->SetColor(c);
}
void Click() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
}
// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// never scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool NetworkReachable() { return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable; }
// Stricter than NetworkReachable: the server connection must exist and be ready to send too.
// Opening the user panel and sending a gift ask for this; challenge, accept and invite settle for
// a reachable network.
bool CanSend() {
  const ServerConnection* connection = ServerConnection::Instance();
  return NetworkReachable() && connection != nullptr && connection->CanSendRequest();
}
void NetworkNotReachable() {
  if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
}
void Feedback(const char* title, const char* descr) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr)
    message->Setup(UIDynamic::LocalizedText(title), UIDynamic::LocalizedText(descr), 1.0f, nullptr, false, false, "menu_continue");
}
// Null while the root, the page object or its component is missing, so callers test the result
// before using it.
UIPlayWithFriendsPage* FriendsPage() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->PlayWithFriendsPage.get() : nullptr;
  return go != nullptr ? go->GetComponent<UIPlayWithFriendsPage>() : nullptr;
}
// A row of the lobby's friends panel serves that panel, not the page.
UIPlayWithFriendsPanel* HostPanel(const UIFriendItem* row) { return row->GetComponentInParent<UIPlayWithFriendsPanel>(true); }
}  // namespace

void UIFriendItem::Fields(engine::FieldVisitor& v) {
  v.Field("bt", bt);
  v.Field("bgImage", bgImage);
  v.Field("avatarRoot", avatarRoot);
  v.Field("friendGo", friendGo);
  v.Field("fbSpamGo", fbSpamGo);
  v.Field("fbUserGo", fbUserGo);
  v.Field("giftButtonGo", giftButtonGo);
  v.Field("giftInactiveBg", giftInactiveBg);
  v.Field("giftActiveBg", giftActiveBg);
  v.Field("giftIcon", giftIcon);
  v.Field("avatarImage", avatarImage);
  v.Field("avatarStroke", avatarStroke);
  v.Field("tfUserName", tfUserName);
  v.Field("tfExpStarsValue", tfExpStarsValue);
  v.Field("tfRankName", tfRankName);
  v.Field("tfTotalWinning", tfTotalWinning);
  v.Field("tfOnlineStatus", tfOnlineStatus);
  v.Field("tfRecentlyOnlineStatus", tfRecentlyOnlineStatus);
  v.Field("cashIco", cashIco);
  v.Field("onlineStatusObj", onlineStatusObj);
  v.Field("recentlyOnlineStatusObj", recentlyOnlineStatusObj);
  v.Field("flagIcon", flagIcon);
  v.Field("tfFbSpamLabel1", tfFbSpamLabel1);
  v.Field("tfFbSpamLabel2", tfFbSpamLabel2);
  v.Field("tfFbUserName", tfFbUserName);
  v.Field("tfFbUserInviteReward", tfFbUserInviteReward);
  v.Field("btChallenge", btChallenge);
  v.Field("btAcceptChallenge", btAcceptChallenge);
  v.Field("btChallengeNotChallengeable", btChallengeNotChallengeable);
  v.Field("btInvite", btInvite);
  v.Field("tfChallenge", tfChallenge);
  v.Field("tfChallengeNotChallengeable", tfChallengeNotChallengeable);
  v.Field("tfInvite", tfInvite);
  v.Field("tfAcceptChallenge", tfAcceptChallenge);
}

// Adds the click handlers to the base class's table. It is built on the first call and shared by
// all rows.
const engine::MessageTable& UIFriendItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnClickRelease", &UIFriendItem::Signal_OnClickRelease),
       engine::Message("Signal_OnChallengeRelease", &UIFriendItem::Signal_OnChallengeRelease),
       engine::Message("Signal_OnAcceptChallengeRelease", &UIFriendItem::Signal_OnAcceptChallengeRelease),
       engine::Message("Signal_OnInviteRelease", &UIFriendItem::Signal_OnInviteRelease),
       engine::Message("Signal_OnSendGiftRelease", &UIFriendItem::Signal_OnSendGiftRelease)});
  return table;
}

// Amounts up to 9,999,998 are written out in full with separators; from 9,999,999 on the shorter
// M/K form is used to keep the label narrow.
std::string UIFriendItem::WinningsText(uint64_t winnings) {
  if (winnings <= 9999998u) return QRT::Core::StringUtils::FormatGroupSeparator(winnings);
  return QRT::Core::StringUtils::FormatGroupSeparatorMK(winnings, "F3");
}

// Puts the configured coin count in place of the first "$" of the localized text. Without a
// configuration the reward reads as 0.
std::string UIFriendItem::InviteRewardText() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const int32_t coins = config != nullptr ? config->GetGeneralParameter("facebookReferralRewardCoins", 0) : 0;
  return ReplacedFirst(UIDynamic::LocalizedText("friends_invite_reward"), "$", QRT::Core::StringUtils::FormatGroupSeparator(coins));
}

// ---------------------------------------------------------------- set-up

void UIFriendItem::Setup(const FriendsData::UIFriendData& data) {
  // The row may have shown another record before, so both timers, the failure count and the online
  // marks are cleared before a filler runs. The fillers start the cooldown timer again where it is
  // needed.
  friendData = data;
  retryAvatarTimer = -1.0f;
  Visible(onlineStatusObj, false);
  Visible(recentlyOnlineStatusObj, false);
  avatarFailReceivedAttempts = 0;
  updateCanInteractWithFriendTimer = -1.0f;

  // The row-wide button is only for friends who can be challenged; an unset challengeable field
  // counts as no. A missing rowsClickable hook means rows are clickable.
  const bool hiddenButton = data.isFbSpamInvite || data.facebookUser != nullptr ||
                            (data.friendInfo && !(data.friendInfo->has_challengeable() && data.friendInfo->challengeable()));
  const bool clickable = !hooks().rowsClickable || hooks().rowsClickable();
  Visible(bt, !hiddenButton && clickable);

  // The order matters when a record carries more than one part: the invite flag wins over a
  // contact, and a contact over a friend.
  if (data.isFbSpamInvite) SetupInviteRow();
  else if (data.facebookUser) SetupContactRow(*data.facebookUser);
  else if (data.friendInfo) SetupFriendRow(*data.friendInfo);
}

// Puts the new info into a fresh shared record instead of changing the old one, which others may
// hold. It then goes through the whole of Setup, so the picture is requested again and the
// cooldown is checked anew.
void UIFriendItem::UpdateStatus(const protocol::friend_info& newInfo) {
  FriendsData::UIFriendData data = friendData;
  data.friendInfo = std::make_shared<const protocol::friend_info>(newInfo);
  Setup(data);
}

void UIFriendItem::SetupInviteRow() {
  Tint(bgImage, fbSpamBgColor);
  Visible(fbSpamGo, true);
  Visible(friendGo, false);
  Visible(fbUserGo, false);
  Visible(avatarRoot, false);
  Visible(btChallenge, false);
  Visible(btChallengeNotChallengeable, false);
  Visible(btAcceptChallenge, false);
  Visible(btInvite, true);
  Interactable(btInvite, true);
  Label(tfInvite, UIDynamic::LocalizedText("friends_invite"));
  Label(tfFbSpamLabel1, UIDynamic::LocalizedText("friends_invite_new_friends"));
  Label(tfFbSpamLabel2, InviteRewardText());
  // With the address cleared, a picture still on its way for the row's former record no longer
  // matches and is dropped by OnAvatarReceived.
  userId.clear();
  avatarUrl.clear();
  Tint(avatarStroke, kWhite);
}

void UIFriendItem::SetupContactRow(const Vel_Facebook::Utils::FacebookUser& user) {
  Tint(bgImage, fbBgColor);
  Visible(fbUserGo, true);
  Visible(avatarRoot, true);
  Visible(friendGo, false);
  Visible(fbSpamGo, false);
  Visible(btChallenge, false);
  Visible(btChallengeNotChallengeable, false);
  Visible(btAcceptChallenge, false);
  Visible(btInvite, true);
  // Stays pressable even during a cooldown, when only the label changes: a press on a contact row
  // opens the general invite selector and passes no contact id.
  Interactable(btInvite, true);
  // Invite cooldowns are filed under the contact's id only.
  if (PlayWithFriendsManager::Instance().CanInteractWithFriend(user.Id())) {
    Label(tfInvite, UIDynamic::LocalizedText("friends_invite"));
  } else {
    Label(tfInvite, UIDynamic::LocalizedText("friends_button_sent"));
    // Starts the polling in Update, which turns the label back once the cooldown is over.
    updateCanInteractWithFriendTimer = engine::Time::time();
  }
  if (tfFbUserName) {
    // The name comes from outside, so markup in it must show as plain characters and not style the
    // label.
    tfFbUserName->SetSupportRichText(false);
    tfFbUserName->SetText(user.Name());
  }
  Label(tfFbUserInviteReward, InviteRewardText());
  // A contact's picture address comes from outside: fetched over https only.
  avatarUrl = StartsWith(user.PictureUrl(), "https://") ? user.PictureUrl() : std::string();
  // Reads avatarUrl, so the address has to be set before this call.
  RequestAvatar(ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Default), false);
  Tint(avatarStroke, kWhite);
  userId = user.Id();
}

void UIFriendItem::SetupFriendRow(const protocol::friend_info& info) {
  const bool online = Rerora::Friends::IsOnline(info);
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  Tint(bgImage, online ? friendOnlineBgColor : friendBgColor);
  Tint(avatarStroke, online ? avatarStrokeOnlineColor : kWhite);
  SetOnlineStatus(online, friends.WasFriendRecentlyOnline(info.user_id()));

  Visible(friendGo, true);
  Visible(avatarRoot, true);
  Visible(fbSpamGo, false);
  Visible(fbUserGo, false);
  Visible(btInvite, false);
  const bool challengeable = info.has_challengeable() && info.challengeable();
  // Pending challenges are looked up by game id, so a friend known only by a social-network id has
  // none. For a challengeable friend a pending challenge swaps the challenge button for the accept
  // button.
  const bool pending = !info.user_id().empty() && PendingChallengesManager::Instance().HasPendingChallenge(info.user_id());
  Visible(btChallenge, challengeable && !pending);
  Visible(btChallengeNotChallengeable, !challengeable);
  Visible(btAcceptChallenge, pending);

  const ServerConnection* connection = ServerConnection::Instance();
  // Guests have no picture of their own: they share the default avatar, which is cached in the
  // permanent category, while other players' pictures go to the temporary one.
  const bool guest = StartsWith(info.display_name(), ServerConnection::kGuestPrefix);
  bool canInteract = true;
  if (!info.user_id().empty()) {
    canInteract = friends.CanInteractWithFriend(info.user_id());
    int32_t size = ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Small);
    if (connection == nullptr) avatarUrl.clear();
    else if (guest) avatarUrl = connection->GetDefaultAvatarUrl();
    else avatarUrl = connection->GetAvatarUrl(info.user_id(), size, ServerConnection::AvatarUrlSizeTier::Small);
    RequestAvatar(size, guest);
    userId = info.user_id();
    // Reached only while the friend is on cooldown, and the effect plays only if the hook is set
    // and returns true. It starts at the challenge button, on the lobby panel if the row sits in
    // one and otherwise on the page. A challenge begun from an online notice did not start at this
    // row, so it gets no effect.
    if (!canInteract && hooks().dropChallengedFriend && hooks().dropChallengedFriend(info.user_id())) {
      const GameManager* game = GameManager::Instance();
      if (game == nullptr || !game->ChallengingFromOnlineNotif) {
        UIPlayWithFriendsPanel* panel = HostPanel(this);
        UIPlayWithFriendsPage* page = FriendsPage();
        if (btChallenge && panel != nullptr) panel->StartChallengeSentFx(btChallenge->transform()->position());
        else if (btChallenge && page != nullptr) page->StartChallengeSentFx(btChallenge->transform()->position());
      }
    }
  } else {
    // No game id, so the picture comes from the social network. If no address can be made, the
    // default avatar is used and cached as permanent, as for guests.
    const std::optional<std::string> picture = Vel_Facebook::Utils::FacebookUtil::GetGraphApiPictureUrl(info.facebook_id(), 128);
    avatarUrl = picture ? *picture : (connection != nullptr ? connection->GetDefaultAvatarUrl() : std::string());
    RequestAvatar(ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Small), !picture.has_value());
    userId = info.facebook_id();
  }
  // Unlike the invite button, this one is really disabled during a cooldown, so a second challenge
  // cannot be sent from it.
  Interactable(btChallenge, canInteract);

  Label(tfChallenge, UIDynamic::LocalizedText(canInteract ? "friends_challenge" : "friends_button_sent"));
  Label(tfChallengeNotChallengeable, UIDynamic::LocalizedText("friends_challenge"));
  Label(tfAcceptChallenge, UIDynamic::LocalizedText("accept_challenge"));
  // Without challengeable the challenge button is hidden, so there would be nothing for Update to
  // enable again.
  if (!canInteract && challengeable) updateCanInteractWithFriendTimer = engine::Time::time();

  if (tfUserName) {
    // The shared record keeps its name; only the shown copy is cut.
    ConfigurationManager* config = ConfigurationManager::Instance();
    const std::string cut =
        ServerConnection::CutDisplayName(info.display_name(), config != nullptr ? config->GetUsernameLimitCharacters() : std::string());
    tfUserName->SetSupportRichText(false);
    // Only the first word is shown: "Ana Maria" becomes "Ana". Without a space, find returns npos
    // and substr keeps the whole name.
    tfUserName->SetText(cut.substr(0, cut.find(' ')));
  }
  Label(tfExpStarsValue, std::to_string(info.level()));
  const ConfigurationManager* config = ConfigurationManager::Instance();
  Label(tfRankName, config != nullptr ? config->GetUserRank(info.level()) : std::string());
  Label(tfTotalWinning, WinningsText(info.total_winnings()));
  if (flagIcon) {
    const UIData* data = UIData::Get();
    flagIcon->SetSprite(data != nullptr ? data->GetCountryFlagSprite(info.country_code()) : nullptr);
  }
  const RoreviVozer* gifts = RoreviVozer::Instance();
  // A friend known only by a social-network id cannot be sent a gift.
  SetGiftButtonInteractable(!info.user_id().empty() && gifts != nullptr && gifts->CanSendGiftToUser(info.user_id()));
}

// Online takes precedence, so the two marks are never shown together; with neither, both are
// hidden.
void UIFriendItem::SetOnlineStatus(bool online, bool recentlyOnline) {
  if (online) {
    Visible(onlineStatusObj, true);
    Label(tfOnlineStatus, UIDynamic::LocalizedText("friend_online"));
    Visible(recentlyOnlineStatusObj, false);
    return;
  }
  Visible(onlineStatusObj, false);
  Visible(recentlyOnlineStatusObj, recentlyOnline);
  if (recentlyOnline) Label(tfRecentlyOnlineStatus, UIDynamic::LocalizedText("friend_recently_online"));
}

void UIFriendItem::SetGiftButtonInteractable(bool interactable) {
  Interactable(giftButtonGo, interactable);
  Visible(giftActiveBg, interactable);
  Visible(giftInactiveBg, !interactable);
  // The same factor goes into all four channels, so an inactive icon is both darkened to half and
  // half transparent.
  const float c = interactable ? 1.0f : 0.5f;
  Tint(giftIcon, engine::Color{c, c, c, c});
}

// ---------------------------------------------------------------- avatar

void UIFriendItem::RequestAvatar(int32_t textureSize, bool permanent) {
  avatarPermanent_ = permanent;
  std::shared_ptr<engine::Sprite> sprite;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  // With no cache, no address or requests held back, nothing is asked for and the sprite stays
  // null, which leads to the default picture below.
  if (cache != nullptr && !avatarUrl.empty() && !RequestsAreCompromized()) {
    // The answer may come after the row is gone, so the callbacks hold a reference they can test
    // instead of a bare pointer.
    engine::Ref<UIFriendItem> self(this);
    sprite = cache->GetSpriteFromCache(
        avatarUrl, permanent ? SpriteCacheManager::PERMANENT_CATEGORY : SpriteCacheManager::TEMPORARY_CATEGORY, textureSize,
        [self](const std::shared_ptr<engine::Sprite>& s, const std::string& url) {
          if (self) self->OnAvatarReceived(s, url);
        },
        [self](const std::string& url) {
          if (self) self->OnAvatarFailedReceived(url);
        });
  }
  // A null sprite means there is no picture to show yet. The default one also replaces whatever a
  // former record left in a reused row, until OnAvatarReceived brings the right one.
  if (sprite == nullptr && avatarImage) {
    const UIData* data = UIData::Get();
    avatarImage->SetSprite(data != nullptr ? data->DefaultAvatarSprite : nullptr);
  } else if (avatarImage) {
    avatarImage->SetSprite(sprite);
  }
}

void UIFriendItem::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  // Counted before the checks, so an answer that comes too late for this row still goes into the
  // totals; failures are counted the same way.
  ++succededRequests;
  // A row refilled in the meantime wants another address; without this test it would show the
  // previous friend's face.
  if (!isAlive || requestedUrl != avatarUrl) return;
  if (avatarImage) avatarImage->SetSprite(sprite);
  avatarFailReceivedAttempts = 0;
}

void UIFriendItem::OnAvatarFailedReceived(const std::string& requestedUrl) {
  ++failedRequests;
  if (!isAlive || requestedUrl != avatarUrl) return;
  ++avatarFailReceivedAttempts;
  // Out of attempts: the default picture stays and no timer is set, so the row asks no more until
  // Setup resets the count.
  if (avatarFailReceivedAttempts >= avatarFailReceivedMaxAttempts) {
    const UIData* data = UIData::Get();
    if (avatarImage) avatarImage->SetSprite(data != nullptr ? data->DefaultAvatarSprite : nullptr);
    return;
  }
  // The wait grows with the square of the failures: 0.5 s after the first, 2 s after the second,
  // 4.5 s after the third, as long as the limit is not reached.
  retryAvatarTimer = static_cast<float>(avatarFailReceivedAttempts * avatarFailReceivedAttempts) * 0.5f;
}

void UIFriendItem::RetryAvatarRequest() {
  if (!isAlive || retryAvatarTimer >= 0.0f) return;
  // Only friend rows with a name try again; contact rows have no friendInfo and keep the default
  // picture after a failure. The address is still the one chosen by Setup.
  if (!friendData.friendInfo || friendData.friendInfo->display_name().empty()) return;
  const bool guest = StartsWith(friendData.friendInfo->display_name(), ServerConnection::kGuestPrefix);
  RequestAvatar(ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Small), guest);
}

void UIFriendItem::Update() {
  if (retryAvatarTimer >= 0.0f) {
    retryAvatarTimer -= engine::Time::deltaTime();
    if (retryAvatarTimer <= 0.0f) {
      // Switched off before the call, because RetryAvatarRequest returns at once while the timer
      // is 0 or more, and the countdown can land exactly on 0.
      retryAvatarTimer = -1.0f;
      RetryAvatarRequest();
    }
  }
  // This timer holds the time of the last check, not a countdown. The cooldown is looked up again
  // only when more than a second has passed, not on each frame.
  if (updateCanInteractWithFriendTimer < 0.0f || engine::Time::time() - updateCanInteractWithFriendTimer <= 1.0f) return;
  updateCanInteractWithFriendTimer = engine::Time::time();
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  if (friendData.facebookUser) {
    // Still on cooldown: returning here keeps the timer running, while falling through to the end
    // of the method stops it.
    if (!friends.CanInteractWithFriend(friendData.facebookUser->Id())) return;
    Interactable(btInvite, true);
    Label(tfInvite, UIDynamic::LocalizedText("friends_invite"));
    // The invite-more offer depends on the same cooldowns, so the list that holds this row is told
    // to refresh it as well.
    if (UIPlayWithFriendsPanel* panel = HostPanel(this)) panel->UpdateFbSpamInviteBtns();
    else if (UIPlayWithFriendsPage* page = FriendsPage()) page->UpdateFbSpamInviteBtns();
  } else if (friendData.friendInfo) {
    if (!friends.CanInteractWithFriend(friendData.friendInfo->user_id())) return;
    Interactable(btChallenge, true);
    Label(tfChallenge, UIDynamic::LocalizedText("friends_challenge"));
  }
  updateCanInteractWithFriendTimer = -1.0f;
}

// ---------------------------------------------------------------- buttons

void UIFriendItem::Signal_OnClickRelease() {
  if (!isAlive || !UIRoot::IsInputValid()) return;
  if (!CanSend()) {
    NetworkNotReachable();
    return;
  }
  Click();
  UIRoot::ShowUserInfoPanelForUserId(userId, false, false);
}

void UIFriendItem::Signal_OnChallengeRelease() {
  if (!isAlive || !UIRoot::IsInputValid() || !friendData.friendInfo) return;
  Click();
  const protocol::friend_info& info = *friendData.friendInfo;
  PendingChallengesManager& pending = PendingChallengesManager::Instance();
  // Looked up again at the press, since a challenge from this friend may have come in after the
  // row was filled. It is then accepted instead of sending one back.
  if (!info.user_id().empty() && pending.HasPendingChallenge(info.user_id())) {
    if (!pending.AcceptPendingChallenge(info.user_id())) Feedback("friend_accept_timeout_title", "friend_accept_timeout_descr");
    return;
  }
  if (!(info.has_challengeable() && info.challengeable())) {
    Feedback("friend_not_challengeable_title", "friend_not_challengeable_descr");
    return;
  }
  if (!NetworkReachable()) {
    NetworkNotReachable();
    return;
  }
  if (UIPlayWithFriendsPanel* panel = HostPanel(this)) {
    // The scroll position has to be saved while the list still exists, so this comes before the
    // removal; the page branch below keeps the same order.
    panel->SaveScrollerActualItemIdx();
    UIRoot::RemovePlayWithFriendsPanel();
  } else if (UIPlayWithFriendsPage* page = FriendsPage(); page != nullptr && page->IsShown()) {
    page->SaveScrollerActualItemIdx();
    UIRoot::RemovePlayWithFriendsPanel();
  }
  GameManager* game = GameManager::Instance();
  if (game != nullptr) {
    // Marks this challenge as begun from the list, so SetupFriendRow may play the sent effect for
    // it later.
    game->ChallengingFromOnlineNotif = false;
    game->OnChangingToPage("ChallengeTiersPage", false);
  }
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnUIFacebookChallengeClick("play_with_friends");
  if (hooks().showTiersForFriend) hooks().showTiersForFriend(info, "PlayWithFriendsPage");
}

void UIFriendItem::Signal_OnAcceptChallengeRelease() {
  if (!UIRoot::IsInputValid() || !friendData.friendInfo) return;
  Click();
  if (!NetworkReachable()) {
    NetworkNotReachable();
    return;
  }
  if (!PendingChallengesManager::Instance().AcceptPendingChallenge(friendData.friendInfo->user_id())) {
    Feedback("friend_accept_timeout_title", "friend_accept_timeout_descr");
    // The challenge could not be accepted any more, so the row is filled again from its own
    // record. That looks up the pending challenge anew and shows the accept button only if there
    // still is one.
    Setup(friendData);
  }
}

void UIFriendItem::Signal_OnInviteRelease() {
  if (!isAlive || !UIRoot::IsInputValid()) return;
  Click();
  if (!NetworkReachable()) return NetworkNotReachable();
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // The invite-more row stands among contacts the game knows: it invites a random batch of them.
  if (friendData.isFbSpamInvite && !friends.GetInvitableList().empty()) {
    // The panel is found now, while the row surely exists, because the answer comes later. If the
    // panel has closed by then, the friends page gets the result instead, if there is one.
    engine::Ref<UIPlayWithFriendsPanel> panel(HostPanel(this));
    friends.SendRandomInviteRequest([panel](bool success, const std::vector<std::string>& ids) {
      if (panel) panel->SpamInviteRequestSent(success, ids);
      else if (UIPlayWithFriendsPage* page = FriendsPage()) page->SpamInviteRequestSent(success, ids);
    });
    return;
  }
  friends.InviteFriendsByNativeSelector();
}

void UIFriendItem::Signal_OnSendGiftRelease() {
  // HasGameAccount also guarantees that friendInfo is set, which the last line relies on.
  if (!isAlive || !UIRoot::IsInputValid() || !friendData.HasGameAccount()) return;
  if (!CanSend()) {
    NetworkNotReachable();
    return;
  }
  Click();
  if (UIPlayWithFriendsPage* page = FriendsPage()) page->SendGift(friendData.friendInfo->user_id());
}

// Uses the same flying effect as a sent challenge, started from the gift button.
void UIFriendItem::TriggerGiftSentFx() {
  UIPlayWithFriendsPage* page = FriendsPage();
  if (page != nullptr && giftButtonGo) page->StartChallengeSentFx(giftButtonGo->transform()->position());
}
