/*
 * Passes the player through two gates in a fixed order, login before permission, and returns at
 * the first one that is closed.
 */
#include "social/FriendsEntry.h"

#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"

namespace social {

FriendsEntry EnterFriends(const std::function<bool(const std::string& permission)>& hasPermission,
                          const std::function<void(const std::string& permission)>& requestPermission) {
  static const std::string kPermission = "user_friends";
  const PlayerData* player = PlayerData::Instance();
  // Without a player object the login panel opens too, and neither callback runs.
  if (player == nullptr || player->loginData.realm != PlayerData::Realm::Facebook) {
    UIRoot::ShowFacebookInviteLoginPanel(false);
    return FriendsEntry::LoginInvited;
  }
  // An empty hasPermission counts as refused.
  if (hasPermission && hasPermission(kPermission)) return FriendsEntry::Open;
  if (requestPermission) requestPermission(kPermission);
  return FriendsEntry::PermissionRequested;
}

}  // namespace social
