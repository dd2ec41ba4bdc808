#pragma once
// The bot keeper: the part the match controller calls. It never decides to
// dive by itself yet.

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
  // Game-clock time of the planned dive.
  float plungeTime = 0;

  void InitGoalkeeperAI() { plunging = false; }
  void EndPlunge(GameplayManagerStateData& /*stateData*/) { plunging = false; }
  float GetFakeInputLag() const { return fakeInputLag; }
  // Picks the dive for the shot just launched.
  void PreparePlunge(GameplayManagerStateData& /*stateData*/) { plunging = true; }
  // True when the bot keeper dives now.
  bool ShouldPlunge(GameplayManagerStateData& /*stateData*/) { return false; }
  // The player's shot is shown again from `offset` seconds of its flight.
  void OnReplay(float offset) { plungeTime += offset; }
};

}  // namespace Rerora::Goalkeeper
