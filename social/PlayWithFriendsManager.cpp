#include "social/PlayWithFriendsManager.h"

#include <algorithm>

#include "engine/Engine.h"

PlayWithFriendsManager& PlayWithFriendsManager::Instance() {
  static PlayWithFriendsManager manager;
  static const bool registered = (engine::OnEngineReset([] { manager = PlayWithFriendsManager(); }), true);
  (void)registered;
  return manager;
}

bool PlayWithFriendsManager::CanInteractWithFriend(const std::string& name) const {
  return std::any_of(invitableList.begin(), invitableList.end(),
                     [&name](const InvitableFriend& f) { return f.name == name; });
}

void PlayWithFriendsManager::FriendsResponseReceived(const std::vector<protocol::friend_info>& friends) {
  friendsList = friends;
  IsFriendsRequesting = false;
}

std::optional<protocol::friend_info> PlayWithFriendsManager::GetFriend(const std::string& userId) const {
  if (userId.empty()) return std::nullopt;
  for (const protocol::friend_info& f : friendsList) {
    const std::string& key = f.user_id().empty() ? f.facebook_id() : f.user_id();
    if (key == userId) return f;
  }
  return std::nullopt;
}
