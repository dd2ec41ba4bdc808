#include "presentation/camera/TransformShaker.h"

#include "core/qrt/QRTEasing.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"

ENGINE_REGISTER_TYPE(TransformShaker, engine::Component);

namespace {

// One axis: a finished movement starts a new one from where the axis is, to
// a random point of the range; the eased value at this time comes back.
float Axis(float now, float magnitude, float interval, float current, float& orig, float& dest, float& start,
           float& duration) {
  if (duration <= now - start) {
    orig = current;
    dest = engine::Random::Range(-magnitude * 0.5f, magnitude * 0.5f);
    start = now;
    duration = interval;
  }
  return QRT::Math::QRTEasing::EaseInOutSine(now - start, orig, dest - orig, duration);
}

}  // namespace

void TransformShaker::Awake() {
  lastFrameShake = thisFrameShake = engine::Vector3{};
  origShakeX = origShakeY = origShakeZ = 0;
  destShakeX = destShakeY = destShakeZ = 0;
  time = engine::Time::time();
}

void TransformShaker::OnEnable() { routine_ = StartRoutine(Shaking(engine::Ref<TransformShaker>(this))); }

void TransformShaker::OnDisable() { StopRoutine(routine_); }

void TransformShaker::Step() {
  if (!shakeEnabled) return;
  time = engine::Time::time();
  if (averageShakeInterval < kStep) averageShakeInterval = kStep;
  thisFrameShake.x = Axis(time, xMagnitude, averageShakeInterval, lastFrameShake.x, origShakeX, destShakeX,
                          startTimeShakeX, durationShakeX);
  thisFrameShake.y = Axis(time, yMagnitude, averageShakeInterval, lastFrameShake.y, origShakeY, destShakeY,
                          startTimeShakeY, durationShakeY);
  thisFrameShake.z = Axis(time, zMagnitude, averageShakeInterval, lastFrameShake.z, origShakeZ, destShakeZ,
                          startTimeShakeZ, durationShakeZ);
  transform()->SetPosition(transform()->position() + (thisFrameShake - lastFrameShake));
  lastFrameShake = thisFrameShake;
}

engine::Routine TransformShaker::Shaking(engine::Ref<TransformShaker> self) {
  while (self) {
    co_await engine::WaitForSeconds{kStep};
    if (!self) co_return;
    self->Step();
  }
}

void TransformShaker::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("xMagnitude", xMagnitude);
  v.Field("yMagnitude", yMagnitude);
  v.Field("zMagnitude", zMagnitude);
  v.Field("averageShakeInterval", averageShakeInterval);
  v.Field("shakeEnabled", shakeEnabled);
}
