/*
 * Reduces each form of record to one test, the online flag both present and true; the reference
 * and optional forms forward to the pointer form.
 */
#include "social/friends/FriendPresence.h"

#include "protocol/friends.pb.h"
#include "protocol/player.pb.h"

namespace Rerora::Friends {

bool IsOnline(const protocol::friend_info* record) {
  return record != nullptr && record->has_is_online() && record->is_online();
}

bool IsOnline(const protocol::friend_info& record) { return IsOnline(&record); }

bool IsOnline(const std::optional<protocol::friend_info>& record) { return IsOnline(record ? &*record : nullptr); }

bool IsOnline(const protocol::user_data& profile) { return profile.has_is_online() && profile.is_online(); }

// Not the plain opposite of IsOnline: both are false for an empty optional.
bool IsOfflineFriend(const std::optional<protocol::friend_info>& record) { return record.has_value() && !IsOnline(*record); }

}  // namespace Rerora::Friends
