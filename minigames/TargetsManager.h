#pragma once
// The targets of a match. This holds what the match controller calls; the
// targets themselves come with the mini-game modes.

#include <cstdint>
#include <span>

#include "core/Manager.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "minigames/TargetBase.h"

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
  // Fills `targets` with the active targets, at most as many as it holds, and
  // answers how many it wrote. The least form: there are none.
  int32_t GetActiveTargets(std::span<TargetBase*> /*targets*/) const { return 0; }
};

}  // namespace Rerora::Targets
