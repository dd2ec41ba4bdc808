#pragma once
// The targets of a match. This holds what the match controller calls; the
// targets themselves come with the mini-game modes.

#include "core/Manager.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Targets {

class TargetsManager : public Manager<TargetsManager> {
 public:
  engine::Ref<engine::Transform> goalCenter;

  void OnStartGame(GameplayManagerStateData& stateData);
  void OnQuitGame();
  void cleanAllTarget();
  void UpdateTargets(GameplayManagerStateData& stateData);
};

}  // namespace Rerora::Targets
