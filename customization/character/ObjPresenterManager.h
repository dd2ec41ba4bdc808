#pragma once
// The menu's presented 3D object (the selected character): a swipe turns it
// about the vertical axis, and it turns back to where it was presented once
// the player has left it alone for a while.

#include "core/Manager.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Rerora {

class ObjPresenterManager : public Manager<ObjPresenterManager> {
 public:
  static ObjPresenterManager* Instance() { return Get(); }

  // Seconds without a swipe before the object turns back.
  static constexpr float kAutoResetSeconds = 4.0f;
  // Degrees of turn per pixel, and the most one touch event may turn.
  static constexpr float kDegreesPerPixel = 1.85f;
  static constexpr float kMaxStepDegrees = 9.0f;
  static constexpr float kMinStepDegrees = 0.3f;

  bool autoResetIfNotSwiping = true;
  bool swipeEnabled = true;

  void InitObject(engine::Transform* objTrans);
  void ResetRotInstant();
  void ResetSwipe();
  void Reset();
  void SetRotInstant();
  // Bound to the swipe area's press and release.
  void StartTouch();
  void EndTouch();
  void updateTouch(engine::Vector3 inputPos);

  engine::Transform* Presented() const { return obj.get(); }
  bool IsSwiping() const { return swiping; }
  engine::Quaternion CurrentRotation() const { return currentRot; }

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Ref<engine::Transform> obj;
  engine::Quaternion initialRot = engine::Quaternion::identity();
  engine::Quaternion currentRot = engine::Quaternion::identity();
  engine::Vector3 startSwipePos;
  engine::Vector3 lastMovePos;
  bool swiping = false;
  float fromLastSwipeTime = 0.0f;
  float rotSpeed = 4.0f;
};

}  // namespace Rerora
