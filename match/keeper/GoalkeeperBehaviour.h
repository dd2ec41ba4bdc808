#pragma once
// A goalkeeper: the part the match controller and the turn machines call.
// The dive and save come with the keeper's own work; until then a dive ends
// at once and never saves.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/striker/PlayerShots.h"

class AnimatorHandler;

namespace Rerora {
class GameplayManager;
class GameplayManagerStateData;
namespace Ball {
class BallPhysics;
}
}  // namespace Rerora

namespace Rerora::Goalkeeper {

class GoalkeeperBehaviour : public engine::MonoBehaviour {
 public:
  // The keeper's model.
  engine::Ref<engine::GameObject> model;
  // The model's animator handler, found at creation.
  engine::Ref<AnimatorHandler> animatorHandler;
  // Match-clock seconds the keeper's timing was moved back by rollbacks.
  float rollbackShift = 0;

  // ---- per shot ----
  bool strikerHasShot = false;
  // The no-dive report went out for this shot.
  bool hasSendedPlunge = false;
  bool willBlock = false;
  // Seconds from the shot's launch to the ball's crossing of the keeper plane.
  float gkPlaneBallIntersectTime = 0;
  // Game-clock time at which the ball reaches the keeper.
  float ballETA = 0;
  engine::Vector3 perfectPlungeTarget{};
  int32_t plungeAnimationId = -1;
  int32_t plungeHitboxId = -1;

  void Awake() override;
  void OnStartGame(GameplayManagerStateData& stateData);
  void OnRollback(float shift) {
    rollbackShift += shift;
    ballETA += shift;
  }

  // Places the keeper for the next shot.
  void PrepareNewShot(GameplayManagerStateData& stateData, bool isReplay);
  // The striker launched `shot` on `ball`, `delay` seconds of kick animation ago.
  void OnShot(GameplayManagerStateData& stateData, const Player::PlayerShots::ShotData& shot, Ball::BallPhysics& ball,
              float delay);
  // The local player's dive from the last keeper swipe.
  void Plunge(GameplayManagerStateData& stateData);
  // True when the keeper dived by itself.
  bool CheckAutoPlunge(GameplayManager& gameplayManager, GameplayManagerStateData& stateData);
  // Reports that no dive was made for this shot.
  void sendNullPlunge(GameplayManager& gameplayManager, GameplayManagerStateData& stateData);
  // The save check of a physics step; true once the dive is over.
  bool CheckPlunge(Ball::BallPhysics& ball);

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Rerora::Goalkeeper
