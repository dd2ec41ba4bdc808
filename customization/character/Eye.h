#pragma once
// One eye bone: turns toward a target at a limited speed, within angle limits,
// either once (look at) or every frame (follow).

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Eye : public engine::MonoBehaviour {
 public:
  float maxRadiansPerSecond = 10.0f;
  // Limits of the local Euler y and x angles, in degrees either way.
  float maxVerticalDegrees = 45.0f;
  float maxHorizontalDegrees = 45.0f;

  // An angle (degrees, 0 to 360) beyond the limit either way goes to the
  // nearer limit, 360 - maxValue or maxValue; a tie goes to maxValue.
  static float ClampToClosest(float value, float maxValue);
  // A forward direction turned toward another by at most maxRadians.
  static engine::Vector3 TurnToward(engine::Vector3 from, engine::Vector3 to, float maxRadians);

  void Setup(engine::Vector3 localPosition, float offset);
  void Follow(float radiansPerSecond);
  void FollowTransform(engine::Transform* transformToFollow);
  void LookAt(engine::Transform* transformToLook);
  void SetToZero();
  // Local Euler angles in degrees; forgets the target.
  void SetToRotation(engine::Vector3 rotation);

  engine::Transform* GetLookAtTransform() const { return lookAtTransform.get(); }
  float GetOffset() const { return myOffset; }
  bool IsFollowing() const { return keepFollowing; }
  void SetFollow(bool value) { keepFollowing = value; }

  void Awake() override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::Transform* Own();

  engine::Ref<engine::Transform> myTransform;
  float myOffset = 0.0f;
  engine::Ref<engine::Transform> lookAtTransform;
  bool keepFollowing = false;
  // The local rotation the last follow turned to and what the limits made of
  // it: a still eye turns to the same rotation every frame, and reading its
  // angles costs several inverse tangents.
  struct Limited {
    bool known = false;
    engine::Quaternion turned;
    float maxHorizontal = 0.0f;
    float maxVertical = 0.0f;
    bool held = false;  // a limit held the eye
    engine::Vector3 angles;
  } lastLimited;
};
