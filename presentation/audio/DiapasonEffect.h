#pragma once
// A decaying three-tone vibration of its object around where it rests, on
// the game clock.

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"

class DiapasonEffect : public engine::MonoBehaviour {
 public:
  bool autoStart = false;
  float amplitude = 0.5f;
  float shakeIntensity = 0.1f;
  float shakeFrequency = 1;
  float duration = 2;
  engine::Vector3 basePosition{};
  float amplitudeMultiplier = 1;
  // Game clock of the start; -1 idle.
  float shakeStartTime = -1;

  // A running vibration ends first, so both share the same rest point.
  void Shake(float amplitudeMultiplier);
  void EndShake();
  // The offset at x seconds into the vibration.
  float Offset(float x, float shift) const;

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};
