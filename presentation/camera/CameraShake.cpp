/*
 * Keeps a camera offset swinging about a target that shrinks to zero. Shake and RandomShake set
 * the target and turn duration and swing count into spring constants; UpdateShake then steps the
 * spring, fades the target and turns it at intervals. A new shake leaves offset and velocity
 * alone, so it takes over from a running one without a jump.
 */
#include "presentation/camera/CameraShake.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "presentation/camera/CameraUtils.h"

ENGINE_REGISTER_TYPE(CameraShake, engine::Component);

using engine::Mathf;
using engine::Vector3;
using Rerora::Cameras::CameraUtils;

void CameraShake::Shake(Vector3 worldDirection, float strength, float f, float duration) {
  if (!(duration > 0)) return;
  const Vector3 candidate = transform()->InverseTransformDirection(worldDirection).normalized() * strength;
  if (candidate.sqrMagnitude() < noiseTarget.sqrMagnitude()) return;
  noiseStartTime = TimeManager::time();
  noiseDirTimer = 0;
  noiseDuration = duration;
  noiseTarget = candidate;
  CameraUtils::NoiseSpringParams(0.99f, duration, f / duration, noiseZeta, noiseOmega);
}

void CameraShake::RandomShake(float strength, float frequency, float duration) {
  if (!(duration > 0)) return;
  const Vector3 point = looks_.Draw([] { return engine::Random::onUnitSphere(); });
  const Vector3 candidate = Vector3{point.x, point.y, 0}.normalized() * strength;
  if (candidate.sqrMagnitude() < noiseTarget.sqrMagnitude()) return;
  noiseAccumulator = 0;
  noiseDuration = duration;
  // Half a swing: 5 swings in 0.4 s give 0.4 / 10 = 0.04 s between turns.
  noiseDirTimer = duration / (2.0f * frequency);
  noiseTarget = candidate;
  noiseStartTime = TimeManager::time();
  CameraUtils::NoiseSpringParams(0.99f, duration, frequency / duration, noiseZeta, noiseOmega);
  // Stiffer at high frame rates, as the game was tuned; a paused clock gives
  // no step to scale by, so a nominal frame stands in.
  float dt = TimeManager::deltaTime();
  if (!(dt > 0)) dt = kNominalStep;
  // At a step of 1/60 s the divisor is 0.667, so both values grow by 1.5; at 1/120 s they grow by
  // 3.
  noiseZeta /= 40.0f * dt;
  noiseOmega /= 40.0f * dt;
}

void CameraShake::UpdateShake(float dt) {
  CameraUtils::NoiseSpring(noiseOffset, noiseVelocity, noiseTarget, noiseZeta, noiseOmega, dt);
  const float k = noiseDuration > 0 ? Mathf::Clamp01((TimeManager::time() - noiseStartTime) / noiseDuration) : 0.0f;
  // The factor compounds over calls, so the target fades faster than linearly and is exactly 0
  // once k reaches 1.
  noiseTarget.x *= 1.0f - k;
  noiseTarget.y *= 1.0f - k;
  // Cleared after the spring has read it, so a pull in depth acts for a single step.
  noiseTarget.z = 0;
  if (noiseDirTimer > 0) {
    noiseAccumulator += dt;
    if (noiseAccumulator >= noiseDirTimer) {
      const float angle = looks_.Range(-180.0f, 180.0f);
      const Vector3 axis = looks_.Draw([] { return engine::Random::onUnitSphere(); });
      noiseTarget = engine::Quaternion::AngleAxis(angle, axis) * noiseTarget;
      // Subtracting keeps the overshoot, so the turns hold their average pace.
      noiseAccumulator -= noiseDirTimer;
    }
  }
}

// Leaves noiseTarget standing, so a weaker shake is still refused afterwards.
void CameraShake::ResetShake() {
  noiseOffset = Vector3{};
  noiseVelocity = Vector3{};
  noiseStartTime = 0;
  noiseDirTimer = 0;
  noiseDuration = 0;
  noiseZeta = 0;
  noiseOmega = 0;
}

void CameraShake::Fields(engine::FieldVisitor& v) { engine::MonoBehaviour::Fields(v); }
