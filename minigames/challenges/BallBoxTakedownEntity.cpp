/*
 * Gives the ball a physics body for the length of a box challenge and turns its contact with a box
 * into a push. The body is set up in OnChallengeStarting and removed in OnChallengeEnded; position
 * and velocity are read from the BallPhysics on the same object.
 */
#include "minigames/challenges/BallBoxTakedownEntity.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Collider.h"
#include "match/ball/BallPhysics.h"
#include "minigames/challenges/MinigameBox.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallBoxTakedownEntity, engine::Component);

namespace Rerora::Ball {

void BallBoxTakedownEntity::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("mass", mass);
}

BallPhysics* BallBoxTakedownEntity::Ball() const { return GetComponent<BallPhysics>(); }

void BallBoxTakedownEntity::OnChallengeStarting() {
  // A kinematic body without gravity, so boxes meet the ball as a solid.
  if (!body_) body_ = GetComponent<engine::Rigidbody>();
  if (!body_) body_ = gameObject()->AddComponent<engine::Rigidbody>();
  body_->SetMass(mass);
  body_->SetUseGravity(false);
  body_->SetIsKinematic(true);
}

void BallBoxTakedownEntity::OnChallengeEnded() {
  if (body_) engine::DestroyImmediate(body_.get());
  body_.Reset();
  // The manager switches the collider off at shot start and on again after a catch; a shot without
  // a catch would leave it off.
  SetColliderActive(true);
}

void BallBoxTakedownEntity::OnShotStarting() {
  if (BallPhysics* ball = Ball()) ball->hasHitMinigameBox = false;
}

void BallBoxTakedownEntity::OnBoxHit(engine::Collision*, MinigameBox& box, bool) {
  BallPhysics* ball = Ball();
  if (ball == nullptr) return;
  ball->hasHitMinigameBox = true;
  // The impulse is velocity times mass: 20 m/s at 0.5 kg gives 10 kg m/s, which adds 5 m/s to a 2
  // kg box. Kinematic boxes, such as those held for the shot, do not answer to forces.
  if (engine::Rigidbody* target = box.Body(); target != nullptr && !target->isKinematic())
    target->AddForce(ball->GetVelocity() * mass, engine::ForceMode::Impulse);
}

engine::Vector3 BallBoxTakedownEntity::GetEntityPosition() const {
  const BallPhysics* ball = Ball();
  return ball != nullptr ? ball->GetEntityPosition() : transform()->position();
}

engine::Vector3 BallBoxTakedownEntity::GetPreviousEntityPosition() const {
  const BallPhysics* ball = Ball();
  return ball != nullptr ? ball->GetPreviousEntityPosition() : transform()->position();
}

engine::Vector3 BallBoxTakedownEntity::GetEntityVelocity() const {
  const BallPhysics* ball = Ball();
  return ball != nullptr ? ball->GetEntityVelocity() : engine::Vector3{};
}

void BallBoxTakedownEntity::SetColliderActive(bool active) {
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(active);
}

}  // namespace Rerora::Ball
