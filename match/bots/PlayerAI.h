#pragma once
// The bot striker: the part the match controller calls. It never decides to
// shoot by itself yet; a forced shot goes through.

#include <cstdint>

#include "engine/Behaviour.h"
#include "match/control/GameplayTypes.h"
#include "match/control/Rerora.h"

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Player {

class PlayerAI : public engine::MonoBehaviour {
 public:
  ::Rerora::Rerora::AISkillLevel skillLevel = ::Rerora::Rerora::AISkillLevel::medium;
  GameType initialisedFor = GameType::Targets;
  // The turn timer ran out: the bot shoots at once.
  bool forceShoot = false;
  // The bot ball's power stat.
  int32_t powerBallStat = 1;

  void InitPlayerAI(GameType gameType) { initialisedFor = gameType; }
  void OnBeginThink(GameplayManagerStateData& /*stateData*/) {}
  // True when the bot shoots now.
  bool OnThink(GameplayManagerStateData& /*stateData*/) { return false; }
  void OnEndThink(GameplayManagerStateData& /*stateData*/) {}
};

}  // namespace Rerora::Player
