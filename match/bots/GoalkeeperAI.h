#pragma once
// The bot keeper: the part the match controller calls.

#include <cstdint>

#include "engine/Behaviour.h"

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Goalkeeper {

class GoalkeeperAI : public engine::MonoBehaviour {
 public:
  bool plunging = false;
  // Replays of the player's shot the bot keeper still lets the player see.
  int32_t replayShowCount = 0;
  int32_t replaysToShow = 0;
  // Stands in for a human keeper's network lag.
  float fakeInputLag = 0;

  void InitGoalkeeperAI() { plunging = false; }
  void EndPlunge(GameplayManagerStateData& /*stateData*/) { plunging = false; }
  float GetFakeInputLag() const { return fakeInputLag; }
  // Picks the dive for the shot just launched.
  void PreparePlunge(GameplayManagerStateData& /*stateData*/) { plunging = true; }
};

}  // namespace Rerora::Goalkeeper
