#pragma once
// The ball's side of the box take-down. The ball keeps its own flight; a box
// it meets takes the ball's momentum as an impulse, so the stack comes down
// in the engine's physics while the turn ends as any other shot.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "minigames/challenges/IBoxTakedownPlayableEntity.h"

namespace engine {
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace Rerora::Ball {

class BallPhysics;

class BallBoxTakedownEntity : public engine::MonoBehaviour, public IBoxTakedownPlayableEntity {
 public:
  // The ball's mass for the impulse it gives a box, kg.
  float mass = 0.5f;

  void OnChallengeStarting() override;
  void OnChallengeStart() override {}
  void OnChallengeEnded() override;
  void OnShotEnded() override {}
  void OnShotStarting() override;
  void OnBoxHit(engine::Collision* collision, MinigameBox& box, bool isFirstHit) override;
  engine::Vector3 GetEntityPosition() const override;
  engine::Vector3 GetPreviousEntityPosition() const override;
  engine::Vector3 GetEntityVelocity() const override;
  // The ball keeps its own flight: the contact is only remembered.
  void ForceEntityPosition(engine::Vector3 newPosition) override { forcedPosition = newPosition; }
  void SetColliderActive(bool active) override;

  engine::Vector3 forcedPosition{};

  void Fields(engine::FieldVisitor& v) override;

 private:
  BallPhysics* Ball() const;
  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace Rerora::Ball
