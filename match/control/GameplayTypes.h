#pragma once
// The match controller's enumerations (GameplayManager exposes them under its own name).

#include <cstdint>

// GameType and MiniGameType, which the configuration's sheets name.
#include "config/records/GameTypes.h"

namespace Rerora {

enum class GameTier : int32_t { _1 = 0, _2 = 1, _3 = 2 };

// Bit set.
enum GameStartFlags : int32_t {
  SinglePlayer = 1,
  MultiPlayer = 2,
  AgainstBot = 4,
  Practice = 8,
  StartAsGoalkeeper = 16,
};

// Local player's turn machine.
enum class State : int32_t {
  Disabled = -1,
  PrepareShot = 0,
  Shoot = 1,
  GoalkeeperPrepare = 2,
  GoalkeeperPlunge = 3,
  WaitEndTurnStriker = 4,
  WaitEndTurnGoalkeeper = 5,
  Wait = 6,
};

// Opponent's turn machine.
enum class OtherState : int32_t {
  Disabled = -1,
  Think = 0,
  Shoot = 1,
  GoalkeeperThink = 2,
  GoalkeeperPlunge = 3,
  WaitShotData = 4,
  WaitGoalkeeperData = 5,
  WaitEndTurnStriker = 6,
  WaitEndTurnGoalkeeper = 7,
};

}  // namespace Rerora
