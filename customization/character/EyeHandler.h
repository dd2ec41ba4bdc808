#pragma once
// A character's eyes: both eyes follow a target, look at it once, or take a
// fixed rotation. Heads differ, so after every equip session the eyes take
// the placement of the first eye data whose head item is worn.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class CharacterCustomizationHandler;

// Where the eyes sit for one head item.
struct EyeData {
  int32_t usableWithItem = 0;
  engine::Vector3 leftEyePosition;
  float leftEyeLookBias = 0;
  engine::Vector3 rightEyePosition;
  float rightEyeLookBias = 0;
  void Fields(engine::FieldVisitor& visitor);
};

class EyeHandler : public engine::MonoBehaviour {
 public:
  // An eye angle (degrees, 0 to 360) beyond the limit either way goes to the
  // nearer limit, 360 - maxValue or maxValue; a tie goes to maxValue.
  static float ClampToClosest(float value, float maxValue);

  void FollowTransform(engine::Transform* target);
  void LookAtTransform(engine::Transform* target);
  // Local Euler angles in degrees; forgets any target.
  void SetToRotation(engine::Vector3 rotation);

  engine::Transform* Target() const { return target_.get(); }
  bool IsFollowing() const { return following_; }

  void LateUpdate() override;

  engine::Ref<engine::Transform> leftEye, rightEye;
  std::vector<EyeData> eyeData;
  std::optional<EyeData> currentEyeData;
  // Sideways aim offsets along each eye's right direction (world units).
  float leftOffset = 0, rightOffset = 0;

  void SetupCurrentEyeData(const EyeData& newEyeData);
  void OnSessionCompleted(CharacterCustomizationHandler* handler);

  void Start() override;
  void OnDestroy() override;

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void TurnEyes();

  engine::Ref<CharacterCustomizationHandler> myCustomizationHandler_;
  engine::EventToken sessionToken_ = 0;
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
