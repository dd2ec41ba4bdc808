#include "match/keeper/GoalkeeperBehaviour.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "match/anim/AnimatorHandler.h"
#include "match/control/GameplayManager.h"

ENGINE_REGISTER_TYPE(Rerora::Goalkeeper::GoalkeeperBehaviour, engine::Component);

namespace Rerora::Goalkeeper {

void GoalkeeperBehaviour::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("model", model);
}

void GoalkeeperBehaviour::Awake() {
  if (!animatorHandler && model) animatorHandler = model->GetComponentInChildren<AnimatorHandler>(true);
}

void GoalkeeperBehaviour::OnStartGame(GameplayManagerStateData& /*stateData*/) { rollbackShift = 0; }

void GoalkeeperBehaviour::PrepareNewShot(GameplayManagerStateData& /*stateData*/, bool /*isReplay*/) {
  strikerHasShot = false;
  hasSendedPlunge = false;
  willBlock = false;
  plungeAnimationId = plungeHitboxId = -1;
}

void GoalkeeperBehaviour::OnShot(GameplayManagerStateData& /*stateData*/, const Player::PlayerShots::ShotData& shot,
                                 Ball::BallPhysics& /*ball*/, float delay) {
  strikerHasShot = true;
  // Until the keeper plane is placed, the goal line stands in for it.
  gkPlaneBallIntersectTime = shot.flyingTime;
  ballETA = GameplayManager::Services().GameClockTime() + shot.flyingTime - delay;
  perfectPlungeTarget = shot.finalTarget;
}

void GoalkeeperBehaviour::Plunge(GameplayManagerStateData& /*stateData*/) {
  willBlock = false;
  plungeAnimationId = plungeHitboxId = -1;
}

bool GoalkeeperBehaviour::CheckAutoPlunge(GameplayManager& /*gameplayManager*/,
                                          GameplayManagerStateData& /*stateData*/) {
  return false;
}

void GoalkeeperBehaviour::sendNullPlunge(GameplayManager& /*gameplayManager*/,
                                         GameplayManagerStateData& /*stateData*/) {
  hasSendedPlunge = true;
}

bool GoalkeeperBehaviour::CheckPlunge(Ball::BallPhysics& /*ball*/) { return true; }

}  // namespace Rerora::Goalkeeper
