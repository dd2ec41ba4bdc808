#pragma once
// The bot keeper: the part the match controller calls.

#include "engine/Behaviour.h"

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Goalkeeper {

class GoalkeeperAI : public engine::MonoBehaviour {
 public:
  bool plunging = false;

  void InitGoalkeeperAI() { plunging = false; }
  void EndPlunge(GameplayManagerStateData& /*stateData*/) { plunging = false; }
};

}  // namespace Rerora::Goalkeeper
