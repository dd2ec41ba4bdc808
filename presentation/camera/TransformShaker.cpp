/*
 * Jitters an object by adding a small wandering offset to its position. While the component is
 * enabled, a routine calls Step at a fixed interval; Step eases each axis towards a random point
 * and picks a new one when the movement ends. The offset applied last is remembered, so that only
 * the change since then is added. Awake seeds the generator from the object's number.
 */
#include "presentation/camera/TransformShaker.h"

#include <algorithm>
#include <cstdint>

#include "core/qrt/QRTEasing.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TransformShaker, engine::Component);

namespace {

// One axis: a finished movement starts a new one from where the axis is, to
// a random point of the range; the eased value at this time comes back.
template <class Draw>
float Axis(float now, float magnitude, float interval, float current, float& orig, float& dest, float& start,
           float& duration, Draw&& draw) {
  // Starting from the current value keeps the path continuous when a new point is drawn.
  if (duration <= now - start) {
    orig = current;
    dest = draw(magnitude);
    start = now;
    duration = interval;
  }
  // The easing takes elapsed time, start value, change and duration, so it gets dest - orig and
  // not dest.
  return QRT::Math::QRTEasing::EaseInOutSine(now - start, orig, dest - orig, duration);
}

}  // namespace

void TransformShaker::Awake() {
  // Spread the object's number over the generator's range (a plain count
  // would start neighbouring objects on neighbouring sequences).
  uint64_t z = static_cast<uint64_t>(static_cast<uint32_t>(GetInstanceID())) + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  // The remainder plus 1 lies between 1 and modulus - 1, which keeps out 0, a state this generator
  // could never leave.
  rng_.seed(static_cast<std::minstd_rand::result_type>((z ^ (z >> 31)) % (std::minstd_rand::modulus - 1) + 1));
  lastFrameShake = thisFrameShake = engine::Vector3{};
  origShakeX = origShakeY = origShakeZ = 0;
  destShakeX = destShakeY = destShakeZ = 0;
  time = engine::Time::time();
}

// The routine gets a Ref, which it can test after each wait, and the handle is kept for OnDisable
// to stop it.
void TransformShaker::OnEnable() { routine_ = StartRoutine(Shaking(engine::Ref<TransformShaker>(this))); }

void TransformShaker::OnDisable() { StopRoutine(routine_); }

void TransformShaker::Step() {
  // While switched off, the last offset stays on the transform; the next movement sets out from
  // it.
  if (!shakeEnabled) return;
  time = engine::Time::time();
  // A movement shorter than one step could not be followed, and the floor keeps a zero interval
  // out of the easing.
  if (averageShakeInterval < kStep) averageShakeInterval = kStep;
  const auto draw = [this](float magnitude) { return Draw(magnitude); };
  thisFrameShake.x = Axis(time, xMagnitude, averageShakeInterval, lastFrameShake.x, origShakeX, destShakeX,
                          startTimeShakeX, durationShakeX, draw);
  thisFrameShake.y = Axis(time, yMagnitude, averageShakeInterval, lastFrameShake.y, origShakeY, destShakeY,
                          startTimeShakeY, durationShakeY, draw);
  thisFrameShake.z = Axis(time, zMagnitude, averageShakeInterval, lastFrameShake.z, origShakeZ, destShakeZ,
                          startTimeShakeZ, durationShakeZ, draw);
  // Adding the difference preserves movement from elsewhere: going from 0.03 to 0.05 on an axis
  // moves the object by 0.02.
  transform()->SetPosition(transform()->position() + (thisFrameShake - lastFrameShake));
  lastFrameShake = thisFrameShake;
}

float TransformShaker::Draw(float magnitude) {
  const float half = magnitude * 0.5f;
  // The negated test catches NaN as well as 0.
  if (!(half != 0)) return 0;
  // A magnitude of 0.2 draws between -0.1 and 0.1; min and max keep the bounds in order for a
  // negative one.
  return std::uniform_real_distribution<float>(std::min(-half, half), std::max(-half, half))(rng_);
}

engine::Routine TransformShaker::Shaking(engine::Ref<TransformShaker> self) {
  while (self) {
    co_await engine::WaitForSeconds{kStep};
    // The object may have gone during the wait, so the reference is tested again before use.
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
