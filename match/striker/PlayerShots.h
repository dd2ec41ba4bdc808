#pragma once
// A striker and its shots: the part the match controller calls.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Player {

class PlayerShots : public engine::MonoBehaviour {
 public:
  enum class Distance : int32_t { Near = 0, Mid = 1, Far = 2, Count = 3 };
  enum class PositioningType : int32_t { Normal = 0, Left = 1, Right = 2, MiddleLeft = 3, MiddleRight = 4 };

  // The striker's model.
  engine::Ref<engine::GameObject> striker;
  int32_t playerId = 0;
  // Fire level, counting from 1.
  int32_t ballFire = 1;

  void OnStartGame(GameplayManagerStateData& stateData);
  void PrepareNewShot() {}
  void PlaceStriker(bool /*moveCamera*/, GameplayManagerStateData& /*stateData*/, bool /*force*/) {}
  void MoveToNextPosition(GameplayManagerStateData& /*stateData*/, bool /*resetFlags*/) {}

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Rerora::Player
