#pragma once
// A goalkeeper: the part the match controller calls.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Goalkeeper {

class GoalkeeperBehaviour : public engine::MonoBehaviour {
 public:
  // The keeper's model.
  engine::Ref<engine::GameObject> model;
  // Match-clock seconds the keeper's timing was moved back by rollbacks.
  float rollbackShift = 0;

  void OnStartGame(GameplayManagerStateData& stateData);
  void OnRollback(float shift) { rollbackShift += shift; }

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Rerora::Goalkeeper
