#pragma once
// Whether a player is online now, one rule for every list, row, badge and
// notice: only a record that says so counts. A record without the flag, or no
// record at all (someone not, or no longer, on the friend list), is offline.

#include <optional>

#include "protocol/friends.pb.h"

namespace protocol {
class user_data;
}  // namespace protocol

namespace Rerora::Friends {

bool IsOnline(const protocol::friend_info* record);
bool IsOnline(const protocol::friend_info& record);
bool IsOnline(const std::optional<protocol::friend_info>& record);
bool IsOnline(const protocol::user_data& profile);

// A friend on the list who is not online now; no record is no friend.
bool IsOfflineFriend(const std::optional<protocol::friend_info>& record);

}  // namespace Rerora::Friends
