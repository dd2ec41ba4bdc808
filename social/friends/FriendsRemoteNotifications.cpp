/*
 * Reads the launch notification held by PluginsUtils into static fields and later turns it into a
 * friends event. Analyze starts from a cleared state and fills the fields; OnFriendsListReceived
 * then acts on them, so it needs Analyze to have run and the friend list to be loaded. A challenge
 * or online launch that has been acted on is dropped from the fields and from PluginsUtils
 * together. A gift launch stays readable until something else clears it.
 */
#include "social/friends/FriendsRemoteNotifications.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "engine/Engine.h"
#include "protocol/friends.pb.h"
#include "protocol/lifecycle.pb.h"
#include "services/PluginsUtils.h"
#include "social/PlayWithFriendsManager.h"

namespace {

// The comma expression registers Clear for engine resets and then yields true, so the registration
// happens once, while this file's statics are initialised.
const bool kReset = (engine::OnEngineReset([] { FriendsRemoteNotifications::Clear(); }), true);

}  // namespace

FriendsRemoteNotifications::Type FriendsRemoteNotifications::GetNotificationType() {
  const std::string kind = PluginsUtils::GetRemoteNotificationType();
  if (kind == "friend_online") return Type::FriendOnline;
  if (kind == "challenge") return Type::Challenge;
  if (kind == "friends_gift") return Type::FriendsGift;
  return Type::Unknown;
}

void FriendsRemoteNotifications::Clear() {
  (void)kReset;
  DidReceiveNotification = false;
  SenderUserId.clear();
  SenderDisplayName.clear();
  ReceivedTierId = -1;
  ReceivedType = Type::Unknown;
  HasOpenedApp = false;
}

void FriendsRemoteNotifications::Analyze() {
  Clear();
  if (!PluginsUtils::GetRemoteNotificationDataIsAvailable()) return;
  ReceivedType = GetNotificationType();
  if (ReceivedType == Type::Unknown) {
    // The type is already Unknown here, but clearing again keeps the rule that an unrecognised
    // kind leaves every field at its default.
    Clear();
    return;
  }
  DidReceiveNotification = true;
  SenderUserId = PluginsUtils::GetRemoteNotificationRecipientId();
  HasOpenedApp = PluginsUtils::GetRemoteNotificationHasOpenedApp();
  // An online launch keeps an empty display name, which OnFriendsListReceived takes from the
  // friend list instead. Only a challenge sets the tier, so a gift keeps -1.
  if (ReceivedType == Type::Challenge) {
    SenderDisplayName = PluginsUtils::GetRemoteNotificationRecipientName();
    ReceivedTierId = PluginsUtils::GetRemoteNotificationTierId();
  } else if (ReceivedType == Type::FriendsGift) {
    SenderDisplayName = PluginsUtils::GetRemoteNotificationRecipientName();
  }
}

bool FriendsRemoteNotifications::IsFriendsGiftNotificationAvailable() {
  return ReceivedType == Type::FriendsGift && !SenderUserId.empty();
}

void FriendsRemoteNotifications::InvalidateData() {
  Clear();
  PluginsUtils::InvalidateRemoteNotificationData();
}

MatchRequestData FriendsRemoteNotifications::MatchData() { return MatchRequestData(ReceivedTierId, SenderUserId, SenderUserId); }

void FriendsRemoteNotifications::OnFriendsListReceived() {
  if (!DidReceiveNotification) return;
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnFacebookFriendStatusFromNotification();
  const auto& loggedIn = PlayWithFriendsManager::hooks().socialLoggedIn;
  // An unset hook counts as not logged in. Returning here leaves the data in place, so a later
  // call can still act on it.
  if (!(loggedIn && loggedIn())) return;
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // A challenge with tier 0 or -1 matches neither branch: it raises nothing and stays stored.
  if (ReceivedType == Type::Challenge && ReceivedTierId > 0) {
    protocol::match_request request;
    request.set_opponent_id(SenderUserId);
    request.set_opponent_name(SenderDisplayName);
    request.set_tier_id(ReceivedTierId);
    request.set_is_rematch(false);
    request.set_is_all_in(false);
    friends.PlayWithFriendReceived(request);
    friends.CanShowFriendRecentlyOnlineNotice = false;
    // Comes last because it empties the sender and tier that the request was built from.
    InvalidateData();
  } else if (ReceivedType == Type::FriendOnline) {
    if (const std::optional<protocol::friend_info> sender = friends.GetFriend(SenderUserId)) {
      protocol::friend_online online;
      online.set_user_id(SenderUserId);
      online.set_display_name(sender->display_name());
      friends.FriendOnline(online, false);
      friends.CanShowFriendRecentlyOnlineNotice = false;
    }
    // Stands outside the lookup, so a sender who is not in the friend list raises no notice but is
    // still discarded.
    InvalidateData();
  }
  // A gift launch waits for the lobby, which opens the friends page.
}
