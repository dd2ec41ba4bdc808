#pragma once
// A character's eyes. So far the least the menu scenes rely on: both eyes
// follow a target, look at it once, or take a fixed rotation; the
// customisation area completes it (clamped eye turns, per-head eye data).

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class EyeHandler : public engine::MonoBehaviour {
 public:
  void FollowTransform(engine::Transform* target);
  void LookAtTransform(engine::Transform* target);
  // Local Euler angles in degrees; forgets any target.
  void SetToRotation(engine::Vector3 rotation);

  engine::Transform* Target() const { return target_.get(); }
  bool IsFollowing() const { return following_; }

  void LateUpdate() override;

  engine::Ref<engine::Transform> leftEye, rightEye;

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void TurnEyes();

  engine::Ref<engine::Transform> target_;
  bool following_ = false;
  // Per eye, what its last turn was made from and the rotation it left.
  struct Look {
    const engine::Transform* eye = nullptr;
    const engine::Transform* parent = nullptr;
    engine::Vector3 target, from;
    engine::Quaternion head, turned;
  };
  Look looks_[2];
};
