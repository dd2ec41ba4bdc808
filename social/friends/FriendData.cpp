/*
 * Turns the protocol's friend records into plain values that stay as they were when the list
 * changes later. The static readers fetch records from the friends manager and build each result
 * through the record constructor, which leaves the status part to FriendInfoToStatusDetails.
 */
#include "social/friends/FriendData.h"

#include "protocol/friends.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/FriendPresence.h"

namespace {

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

FriendData::FriendData(const protocol::friend_info& friendInfo)
    : CoreDetails(friendInfo.user_id(), friendInfo.display_name()),
      Level(friendInfo.level()),
      TotalWinnings(friendInfo.total_winnings()) {
  FriendInfoToStatusDetails(friendInfo);
}

// Written out member by member, so a new field must be added here too; the defaulted assignment
// picks it up by itself.
FriendData::FriendData(const FriendData& other)
    : CoreDetails(other.CoreDetails.Clone()),
      StatusDetails(other.StatusDetails.Clone()),
      Level(other.Level),
      TotalWinnings(other.TotalWinnings) {}

void FriendData::FriendInfoToStatusDetails(const protocol::friend_info& friendInfo) {
  // Starts from a blank status so that a repeated call keeps nothing old. Identity, level and
  // winnings are not refreshed here.
  StatusDetails = FriendStatusDetails{};
  StatusDetails.FacebookId = friendInfo.facebook_id();
  StatusDetails.IsInSameDataCenter = !friendInfo.user_id().empty();
  StatusDetails.IsChallengable = friendInfo.challengeable();
  StatusDetails.IsOnline = Rerora::Friends::IsOnline(friendInfo);
}

std::string FriendData::ToString() const {
  return "### " + CoreDetails.Id + "\n### " + CoreDetails.DisplayName + "\n### " + StatusDetails.FacebookId +
         "\n### IsInSameDataCenter: " + Flag(StatusDetails.IsInSameDataCenter) +
         "\n### IsChallengable: " + Flag(StatusDetails.IsChallengable) + "\n### IsOnline: " + Flag(StatusDetails.IsOnline);
}

std::optional<FriendData> FriendData::GetFriendById(const std::string& userId) {
  const PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  if (!friends.IsFriend(userId)) return std::nullopt;
  // Being a friend is not enough: an id without a record also gives none.
  const std::optional<protocol::friend_info> info = friends.GetFriend(userId);
  if (!info) return std::nullopt;
  return FriendData(*info);
}

std::vector<FriendData> FriendData::GetAllFriends() {
  std::vector<FriendData> all;
  const auto& list = PlayWithFriendsManager::Instance().GetFriendsList();
  if (!list) return all;
  // The declared copy constructor rules out an implicit move, so a growing vector would copy the
  // friends already added.
  all.reserve(list->size());
  for (const protocol::friend_info& info : *list) all.emplace_back(info);
  return all;
}

int32_t FriendData::GetAllFriendsCount() {
  const auto& list = PlayWithFriendsManager::Instance().GetFriendsList();
  return list ? static_cast<int32_t>(list->size()) : 0;
}
