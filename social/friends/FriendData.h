#pragma once
// A friend of the friend list in a form that does not depend on the protocol
// classes: what the gifts code keeps of a friend.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/friends/CoreUserDetails.h"

namespace protocol {
class friend_info;
}

class FriendStatusDetails {
 public:
  std::string FacebookId;
  // The friend has a game user id.
  bool IsInSameDataCenter = false;
  bool IsChallengable = false;
  bool IsOnline = false;

  FriendStatusDetails Clone() const { return *this; }
};

class FriendData {
 public:
  explicit FriendData(const protocol::friend_info& friendInfo);
  FriendData(const FriendData& other);
  FriendData& operator=(const FriendData& other) = default;

  CoreUserDetails CoreDetails;
  FriendStatusDetails StatusDetails;
  int32_t Level = 0;
  uint64_t TotalWinnings = 0;

  FriendData Clone() const { return FriendData(*this); }
  void FriendInfoToStatusDetails(const protocol::friend_info& friendInfo);
  std::string ToString() const;

  // Read from the friends manager's list; none or empty while it has none.
  static std::optional<FriendData> GetFriendById(const std::string& userId);
  static std::vector<FriendData> GetAllFriends();
  static int32_t GetAllFriendsCount();
};
