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

// The same entry in a page's own enumeration, which names the three outcomes alike.
template <class PageEntry>
PageEntry EnterFriendsAs(const std::function<bool(const std::string& permission)>& hasPermission,
                         const std::function<void(const std::string& permission)>& requestPermission) {
  switch (EnterFriends(hasPermission, requestPermission)) {
    case FriendsEntry::LoginInvited:
      return PageEntry::LoginInvited;
    case FriendsEntry::Open:
      return PageEntry::Open;
    case FriendsEntry::PermissionRequested:
      break;
  }
  return PageEntry::PermissionRequested;
}

}  // namespace social
