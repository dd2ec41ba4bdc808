#pragma once
// A match ball: the part the match controller calls. The flight itself
// comes with the ball's own simulation.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace Rerora {
class GameplayManagerStateData;
}
namespace Rerora::Player {
class PlayerShots;
}

namespace Rerora::Ball {

class BallPhysics : public engine::MonoBehaviour {
 public:
  // The striker whose shots this ball flies.
  engine::Ref<Player::PlayerShots> shots;
  bool shotOngoing = false;
  // Mini-game wind acting on the flight.
  engine::Vector3 windDirection{};
  float windAcceleration = 0;

  void OnStartGame(GameplayManagerStateData& stateData);
  // Cancels a flight in progress.
  void UndoShot() { shotOngoing = false; }
  // Rewinds the flight by `seconds`; false when it cannot (no flight history).
  // `correction` receives the time the rewind could not match exactly.
  bool Rollback(float seconds, float& correction);
};

}  // namespace Rerora::Ball
