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
