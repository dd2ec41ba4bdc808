/*
 * Aims one eye by turning its forward direction toward a target, then holding the local angles
 * within limits. A look-at does this once with no speed limit, while following repeats it in
 * LateUpdate by a step that depends on frame time. Both share the stored target, and keepFollowing
 * tells them apart. A fixed rotation clears both, so nothing turns the eye back later.
 */
#include "customization/character/Eye.h"

#include <cmath>
#include <cstring>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

ENGINE_REGISTER_TYPE(Eye, engine::Component);

using engine::Vector3;

// With a limit of 45, the angles between 45 and 315 are out of range: 100 becomes 45, 300 becomes
// 315, and 180, a tie, becomes 45. A limit of 180 or more leaves that range empty, so the value
// passes unchanged.
float Eye::ClampToClosest(float value, float maxValue) {
  if (value > maxValue && value < 360.0f - maxValue)
    return (value - maxValue) > ((360.0f - maxValue) - value) ? 360.0f - maxValue : maxValue;
  return value;
}

Vector3 Eye::TurnToward(Vector3 from, Vector3 to, float maxRadians) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (b.sqrMagnitude() == 0.0f) return a;
  if (a.sqrMagnitude() == 0.0f) return b;
  // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN, hence the
  // clamp.
  const float angle = std::acos(engine::Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
  if (angle <= maxRadians || angle == 0.0f) return b;
  // Straight behind: any axis across the forward one will do.
  Vector3 axis = Vector3::Cross(a, b);
  // Up serves as the second vector unless the direction is itself nearly vertical, when that cross
  // product would vanish too.
  if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(a, std::fabs(a.y) < 0.99f ? Vector3::up() : Vector3::right());
  return (engine::Quaternion::AngleAxis(maxRadians * engine::Mathf::Rad2Deg, axis.normalized()) * a).normalized();
}

void Eye::Awake() {
  myTransform = engine::Ref<engine::Transform>(transform());
  keepFollowing = false;
}

engine::Transform* Eye::Own() {
  if (!myTransform) myTransform = engine::Ref<engine::Transform>(transform());
  return myTransform.get();
}

void Eye::Follow(float radiansPerSecond) {
  engine::Transform* eye = Own();
  engine::Transform* target = lookAtTransform.get();
  if (eye == nullptr || target == nullptr) return;
  const Vector3 aim = target->position() + eye->right() * myOffset;
  // Infinity skips the multiplication because a frame time of 0 would make it NaN. At 10 radians
  // per second, a 0.02 second frame allows 0.2 radians.
  const float step = std::isinf(radiansPerSecond) ? radiansPerSecond : engine::Time::deltaTime() * radiansPerSecond;
  eye->SetForward(TurnToward(eye->forward(), aim - eye->position(), step));
  const engine::Quaternion turned = eye->localRotation();
  Limited& last = lastLimited;
  // Compared bit by bit, so a mismatch merely costs a fresh calculation. The limits are part of
  // the key because they can change while the eye is still.
  if (!last.known || std::memcmp(&turned, &last.turned, sizeof turned) != 0 ||
      last.maxHorizontal != maxHorizontalDegrees || last.maxVertical != maxVerticalDegrees) {
    const Vector3 euler = eye->localEulerAngles();
    const Vector3 limited{ClampToClosest(euler.x, maxHorizontalDegrees), ClampToClosest(euler.y, maxVerticalDegrees), euler.z};
    last = Limited{true, turned, maxHorizontalDegrees, maxVerticalDegrees, limited.x != euler.x || limited.y != euler.y, limited};
  }
  // Written back only when a limit held the eye: the angles' round trip is not exact.
  if (last.held) eye->SetLocalEulerAngles(last.angles);
}

void Eye::FollowTransform(engine::Transform* transformToFollow) {
  lookAtTransform = engine::Ref<engine::Transform>(transformToFollow);
  keepFollowing = true;
}

void Eye::LookAt(engine::Transform* transformToLook) {
  lookAtTransform = engine::Ref<engine::Transform>(transformToLook);
  keepFollowing = false;
  Follow(engine::Mathf::Infinity);
}

void Eye::SetToZero() { SetToRotation(Vector3{0, 0, 0}); }

void Eye::SetToRotation(Vector3 rotation) {
  lookAtTransform.Reset();
  keepFollowing = false;
  if (engine::Transform* eye = Own()) eye->SetLocalEulerAngles(rotation);
}

void Eye::Setup(Vector3 localPosition, float offset) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (engine::Transform* eye = Own()) eye->SetLocalPosition(localPosition);
  myOffset = offset;
  // The new position and offset move the line of sight, so a one-time look is aimed again; a
  // following eye catches up in LateUpdate.
  if (!keepFollowing && lookAtTransform) Follow(engine::Mathf::Infinity);
}

void Eye::LateUpdate() {
  if (keepFollowing) Follow(maxRadiansPerSecond);
}

void Eye::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("maxRadiansPerSecond", maxRadiansPerSecond);
  visitor.Field("maxVerticalDegrees", maxVerticalDegrees);
  visitor.Field("maxHorizontalDegrees", maxHorizontalDegrees);
}
