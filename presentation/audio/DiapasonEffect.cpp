/*
 * Shake records a rest point and a start time, from which Update places the object with a fading
 * sum of three cosines until EndShake returns it to rest.
 */
#include "presentation/audio/DiapasonEffect.h"

#include <cmath>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(DiapasonEffect, engine::Component);

void DiapasonEffect::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("autoStart", autoStart);
  v.Field("amplitude", amplitude);
  v.Field("shakeIntensity", shakeIntensity);
  v.Field("shakeFrequency", shakeFrequency);
  v.Field("duration", duration);
}

void DiapasonEffect::Start() {
  if (autoStart) Shake(1);
}

void DiapasonEffect::Shake(float multiplier) {
  if (shakeStartTime >= 0) EndShake();
  amplitudeMultiplier = multiplier;
  basePosition = transform()->position();
  shakeStartTime = TimeManager::time();
}

void DiapasonEffect::EndShake() {
  transform()->SetPosition(basePosition);
  shakeStartTime = -1;
}

float DiapasonEffect::Offset(float x, float shift) const {
  if (x <= 0) return 0;
  const float A = amplitude * amplitudeMultiplier;
  const float u = x / duration;
  // With the defaults this is about 0.0167 at first, three quarters of that after 1 s and zero at
  // 2 s. The division by three keeps the sum of the cosines within the scaled amplitude.
  const float a = (A - A * u * u) / 3 * shakeIntensity;
  const float F = shakeFrequency;
  return a * (std::cos(shift + 62.8f * F * x) + std::cos(shift + 89 * F * x) + std::cos(shift + 103 * F * x));
}

void DiapasonEffect::Update() {
  if (shakeStartTime < 0) return;
  const float x = TimeManager::time() - shakeStartTime;
  if (x <= 0) return;
  if (x > duration) {
    EndShake();
    return;
  }
  // Adds to the stored rest point, not the current position, so offsets do not pile up.
  transform()->SetPosition(
      engine::Vector3{basePosition.x, basePosition.y + Offset(x, 0), basePosition.z + 0.3f * Offset(x, 0.33f)});
}
