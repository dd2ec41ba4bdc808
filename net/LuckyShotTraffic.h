#pragma once
// The lucky shot's answers, handed to the mini-game above the connection.
// Unbound, an answer is dropped. Main thread only; reset with the engine.

#include <functional>

#include "protocol/MessagesFwd.h"

namespace net {

struct LuckyShotTraffic {
  // 164: the server's answer to a kick.
  std::function<void(const protocol::minigame_response&)> minigameResponse;
  // 167: a fresh status.
  std::function<void(const protocol::lucky_shot&)> statusUpdate;
  // 175: the consolation for a visit that won nothing.
  std::function<void(const protocol::lucky_shot_consolation&)> consolation;

  static LuckyShotTraffic& hooks();
};

}  // namespace net
