#pragma once
// One box of a box take-down set: a plain box, a red box that must stay up,
// or a base box (the floor of the stack, never counted). It tells the
// challenge when the ball touches it and when it has come down.

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Collision;
class Material;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace Rerora {

class MinigameBox : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  bool shouldntFall = false;
  bool holdsRed = false;
  bool isBase = false;
  // Down once the renderer's lowest point or its centre sinks to these heights.
  float consideredDownMinY = 0.38f;
  float consideredDownCenterY = 0.7f;
  engine::Ref<engine::ParticleSystem> effectFx;
  std::shared_ptr<engine::Material> standingMaterial, fallenMaterial;
  float fallEffectTime = 1;

  bool ShouldntFall() const { return shouldntFall; }
  bool HoldsRed() const { return holdsRed; }
  bool IsBase() const { return isBase; }
  bool IsOnGround() const { return onGround; }
  bool IsLerping() const { return isLerping; }
  engine::Rigidbody* Body() const { return body_.get(); }
  // Awake and not kinematic.
  bool IsMoving() const;
  void SetKinematic(bool value);
  // Ends a running fall effect (the set goes away).
  void FinishFall();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(engine::Collision* collision);
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine FallEffect();

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::MeshRenderer> renderer_;
  std::shared_ptr<engine::Material> fadingCopy_;
  bool onGround = false;
  bool isLerping = false;
};

}  // namespace Rerora
