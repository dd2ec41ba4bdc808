#pragma once
// A small offset of the camera in its own axes that springs towards a target
// and dies out over the shake's duration. The camera manager advances it each
// frame and adds the offset on top of the camera's resting position. A shake
// replaces a running one only when it is at least as strong as the running
// one's current (fading) target. Time is the game clock; directions come
// from the engine's generator.

#include "engine/Behaviour.h"
#include "engine/math/RandomStream.h"
#include "engine/math/Vector3.h"

class CameraShake : public engine::MonoBehaviour {
 public:
  // The step RandomShake assumes when the game clock stands still at the
  // call (paused): one frame at 60 per second.
  static constexpr float kNominalStep = 1.0f / 60.0f;

  engine::Vector3 noiseOffset{};
  engine::Vector3 noiseVelocity{};
  engine::Vector3 noiseTarget{};
  float noiseStartTime = 0;
  float noiseDirTimer = 0;
  float noiseAccumulator = 0;
  float noiseDuration = 0;
  float noiseZeta = 0;
  float noiseOmega = 0;

  // A shake along a world direction. A duration of 0 or less starts nothing.
  void Shake(engine::Vector3 worldDirection, float strength, float f, float duration);
  // A shake in the picture plane whose direction turns while it lasts.
  void RandomShake(float strength, float frequency, float duration);
  void UpdateShake(float dt);
  void ResetShake();
  engine::Vector3 GetNoiseOffset() const { return noiseOffset; }

  void Fields(engine::FieldVisitor& v) override;

 private:
  // A shake's directions never move the generator game logic draws from.
  engine::RandomStream looks_{0x5a4b};
};
