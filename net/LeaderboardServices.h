#pragma once
// What the connection hands to the leaderboards' friends board: the friend
// list the server sends. Bound by the composition root; unbound, dropped.
// Main thread only; reset with the engine.

#include <functional>
#include <vector>

#include "core/Hook.h"

namespace protocol {
class friend_info;
}

namespace net {

struct LeaderboardServices {
  struct Hooks {
    FK_HOOKS_OF("LeaderboardServices::Hooks", Quillon::Core::Area::kLeaderboards);
    FK_HOOK(friendList, void(const std::vector<protocol::friend_info>& friends));  // 30
  };
  static Hooks& hooks();
};

}  // namespace net
