#include "match/ball/BallPhysics.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallPhysics, engine::Component);

namespace Rerora::Ball {

void BallPhysics::OnStartGame(GameplayManagerStateData& /*stateData*/) { shotOngoing = false; }

bool BallPhysics::Rollback(float /*seconds*/, float& correction) {
  // No flight history is kept yet, so nothing can be rewound.
  correction = 0;
  return false;
}

}  // namespace Rerora::Ball
