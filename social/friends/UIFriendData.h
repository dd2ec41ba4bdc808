#pragma once
// One entry of a friend list on screen: a game friend, or a social-network
// contact who can be invited.

#include <memory>
#include <string>

#include "protocol/friends.pb.h"
#include "services/facebook/FacebookUtils.h"

namespace FriendsData {

struct UIFriendData {
  std::shared_ptr<const protocol::friend_info> friendInfo;
  std::shared_ptr<const Vel_Facebook::Utils::FacebookUser> facebookUser;
  bool isFbSpamInvite = false;

  // The same record objects and the same flag.
  bool operator==(const UIFriendData& other) const {
    return friendInfo == other.friendInfo && facebookUser == other.facebookUser && isFbSpamInvite == other.isFbSpamInvite;
  }
  // Stable across fills, where the record objects are new each time.
  std::string UniqueText() const {
    if (friendInfo) return friendInfo->user_id() + "_" + friendInfo->facebook_id();
    if (facebookUser) return facebookUser->Name() + "_" + facebookUser->PictureUrl();
    return {};
  }
  bool HasGameAccount() const { return friendInfo && !friendInfo->user_id().empty(); }
};

}  // namespace FriendsData
