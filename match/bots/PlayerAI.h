#pragma once
// The bot striker: the part the match controller calls.

#include "engine/Behaviour.h"
#include "match/control/GameplayTypes.h"
#include "match/control/Rerora.h"

namespace Rerora::Player {

class PlayerAI : public engine::MonoBehaviour {
 public:
  ::Rerora::Rerora::AISkillLevel skillLevel = ::Rerora::Rerora::AISkillLevel::medium;
  GameType initialisedFor = GameType::Targets;

  void InitPlayerAI(GameType gameType) { initialisedFor = gameType; }
};

}  // namespace Rerora::Player
