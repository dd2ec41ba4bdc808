#pragma once
// The friends' notices as the notice queue carries them.

#include <cstdint>
#include <string>

#include "protocol/friends.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "services/notifications/NotificationsManager.h"

namespace ReroraNotification {

// A friend came online (or was online a moment ago: the record says offline).
struct FirendOnlineNotifData : NotificationData {
  FirendOnlineNotifData(protocol::friend_info friendInfo, int32_t priority_, float timeout_) : data(std::move(friendInfo)) {
    priority = priority_;
    timeout = timeout_;
  }
  NotificationType Type() const override { return NotificationType::FriendOnline; }
  protocol::friend_info data;
};

// A challenge the player just sent.
struct ChallangeSentNotifData : NotificationData {
  ChallangeSentNotifData(protocol::friend_info friendInfo, int32_t priority_, float timeout_) : data(std::move(friendInfo)) {
    priority = priority_;
    timeout = timeout_;
  }
  NotificationType Type() const override { return NotificationType::ChallangeSent; }
  protocol::friend_info data;
};

// A friend's challenge, acceptance or decline, shown at once over lower notices.
struct FriendChallangeNotifData : NotificationData {
  FriendChallangeNotifData(PlayWithFriendsManager::ChallengeEntry entry, int32_t priority_, float timeout_)
      : data(std::move(entry)) {
    priority = priority_;
    timeout = timeout_;
  }
  NotificationType Type() const override { return NotificationType::FriendChallange; }
  PlayWithFriendsManager::ChallengeEntry data;
  // The friend declined meanwhile: the notice closes without queuing the entry again.
  bool invalidRequest = false;
};

}  // namespace ReroraNotification

namespace Rerora::Friends {

// A player's name as plain text inside a rich-text label: "<" would open a tag.
std::string EscapeRichText(const std::string& name);

}  // namespace Rerora::Friends
