#pragma once
// A character's eyes: both eyes follow a target, look at it once, or take a
// fixed rotation. Heads differ, so after every equip session the eyes take
// the placement of the first eye data whose head item is worn.

#include <cstdint>
#include <optional>
#include <vector>

#include "customization/character/Eye.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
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
  static float ClampToClosest(float value, float maxValue) { return Eye::ClampToClosest(value, maxValue); }

  void LookAtDefault();
  void FollowDefault();
  void FollowTransform(engine::Transform* target);
  void LookAtTransform(engine::Transform* target);
  // Local Euler angles in degrees; forgets any target.
  void SetToRotation(engine::Vector3 rotation);
  void SetToZero();

  engine::Transform* Target() const { return leftEye ? leftEye->GetLookAtTransform() : nullptr; }
  bool IsFollowing() const { return leftEye && leftEye->IsFollowing(); }

  engine::Ref<Eye> leftEye, rightEye;
  engine::Ref<engine::Transform> defaultLookAt;
  std::vector<EyeData> eyeData;
  std::optional<EyeData> currentEyeData;

  void SetupCurrentEyeData(const EyeData& newEyeData);
  void OnSessionCompleted(CharacterCustomizationHandler* handler);

  void Start() override;
  void OnDestroy() override;

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  template <class F>
  void BothEyes(F&& f) {
    for (Eye* eye : {leftEye.get(), rightEye.get()})
      if (eye != nullptr) f(*eye);
  }

  engine::Ref<CharacterCustomizationHandler> myCustomizationHandler_;
  engine::EventToken sessionToken_ = 0;
};
