#pragma once
// Camera shakes on the ball's contacts.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/RandomStream.h"
#include "match/ball/BallPhysics.h"

class CameraShake;

namespace Rerora::Ball {

class BallCamShakes : public engine::MonoBehaviour {
 public:
  engine::Ref<BallPhysics> physics;
  engine::Ref<CameraShake> shakeCamera;
  // Game clock of a delayed shake; -1 when none.
  float shakeStartTime = -1;

  void OnHit(BallPhysics::Hit* hit);
  void Start() override;
  void Update() override;
  const engine::MessageTable& Messages() const override;

 private:
  void Shake(float strength, float frequency, float duration);
  engine::RandomStream looks_{0x54a4};
};

}  // namespace Rerora::Ball
