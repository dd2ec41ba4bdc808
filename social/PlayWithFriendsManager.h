#pragma once
// Playing with friends: whether a friend challenge runs and whether the
// friend list is being fetched. So far only what the game controller asks;
// challenges and the friend list come with the friends area.

#include <optional>
#include <string>
#include <vector>

#include "protocol/friends.pb.h"

class PlayWithFriendsManager {
 public:
  struct InvitableFriend {
    std::string name;
  };

  // The single manager; reset when the engine is torn down.
  static PlayWithFriendsManager& Instance();

  bool ChallengeActive = false;
  bool IsFriendsRequesting = false;
  std::vector<InvitableFriend> invitableList;

  // The friend is among those that may be invited.
  bool CanInteractWithFriend(const std::string& name) const;
  // A friend list request cannot finish without the connection.
  void OnConnectionLost() { IsFriendsRequesting = false; }

  // The friend list the server sent last, in its order; each friend is filed
  // under its user id, or its social-network id when the user id is empty.
  std::vector<protocol::friend_info> friendsList;
  void FriendsResponseReceived(const std::vector<protocol::friend_info>& friends);
  bool IsFriend(const std::string& userId) const { return GetFriend(userId).has_value(); }
  std::optional<protocol::friend_info> GetFriend(const std::string& userId) const;
};
