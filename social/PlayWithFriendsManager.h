#pragma once
// Playing with friends: whether a friend challenge runs and whether the
// friend list is being fetched. So far only what the game controller asks;
// challenges and the friend list come with the friends area.

#include <string>
#include <vector>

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
};
