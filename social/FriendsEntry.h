#pragma once
// The friends entry of a lobby page: without the social-network login it
// invites to that login; without the "user_friends" permission it asks for
// it; otherwise the friends page may open.

#include <functional>
#include <string>

namespace social {

enum class FriendsEntry { LoginInvited, PermissionRequested, Open };

// The caller plays its own sounds and opens the page on Open.
FriendsEntry EnterFriends(const std::function<bool(const std::string& permission)>& hasPermission,
                          const std::function<void(const std::string& permission)>& requestPermission);

}  // namespace social
