/*
 * Turns one presented object about the vertical axis by swipes. Touches move only currentRot, a
 * target, and Update eases the object's real rotation toward it each frame. The idle reset takes
 * the same path by setting the target back to initialRot. InitObject has to come first, since it
 * switches the object on and records the rotation to return to.
 */
#include "customization/character/ObjPresenterManager.h"

#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace Rerora {

void ObjPresenterManager::Awake() {
  Manager<ObjPresenterManager>::Awake();
  // Behind every page: the pages' own controls take their touches first.
  transform()->SetAsFirstSibling();
  gameObject()->SetActive(false);
}

void ObjPresenterManager::InitObject(engine::Transform* objTrans) {
  gameObject()->SetActive(true);
  obj = engine::Ref<engine::Transform>(objTrans);
  initialRot = objTrans != nullptr ? objTrans->rotation() : engine::Quaternion::identity();
  ResetRotInstant();
  // Set again because ResetRotInstant returns early on a null object, which would leave the last
  // object's swipe and target in place.
  rotSpeed = 4.0f;
  swiping = false;
  currentRot = initialRot;
}

void ObjPresenterManager::ResetRotInstant() {
  engine::Transform* presented = obj.get();
  if (presented == nullptr) return;
  // With target and object both at initialRot, Update has nothing left to ease.
  ResetSwipe();
  presented->SetRotation(initialRot);
}

void ObjPresenterManager::ResetSwipe() {
  if (!obj) return;
  rotSpeed = 4.0f;
  swiping = false;
  currentRot = initialRot;
}

void ObjPresenterManager::Reset() {
  gameObject()->SetActive(false);
  obj.Reset();
  swiping = false;
}

void ObjPresenterManager::SetRotInstant() {
  if (engine::Transform* presented = obj.get()) presented->SetRotation(currentRot);
}

void ObjPresenterManager::StartTouch() {
  if (swiping || !swipeEnabled) return;
  swiping = true;
  startSwipePos = engine::Input::mousePosition();
}

void ObjPresenterManager::EndTouch() {
  fromLastSwipeTime = engine::Time::time();
  swiping = false;
  // The next swipe is measured from where this one started.
  lastMovePos = startSwipePos;
}

void ObjPresenterManager::updateTouch(engine::Vector3 inputPos) {
  if (!swiping || !swipeEnabled) return;
  // One event turns a few degrees at most, however far the finger jumped.
  const float step = engine::Mathf::Clamp(std::fabs(lastMovePos.x - inputPos.x) * kDegreesPerPixel, 0.0f, kMaxStepDegrees);
  // Returning before lastMovePos changes lets a slow drag add up: 0.1 px gives 0.185 degrees and
  // waits, 0.2 px gives 0.37 and turns.
  if (step < kMinStepDegrees) return;
  float yaw = currentRot.eulerAngles().y;
  yaw += inputPos.x < lastMovePos.x ? step : -step;
  // Built from yaw alone, so pitch and roll are zero in the target after the first applied step.
  currentRot = engine::Quaternion::Euler(0.0f, yaw, 0.0f);
  lastMovePos = inputPos;
}

void ObjPresenterManager::Update() {
  engine::Transform* presented = obj.get();
  if (presented == nullptr) return;
  if (autoResetIfNotSwiping && !swiping && engine::Time::time() - fromLastSwipeTime > kAutoResetSeconds) ResetSwipe();
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary)
      updateTouch(engine::Vector3{touch.position.x, touch.position.y, 0.0f});
  }
  // Covers a share of the angle still left, so the turn slows near its end: at 60 frames a second,
  // 4/60 or about 7% a frame.
  presented->SetRotation(engine::Quaternion::Slerp(presented->rotation(), currentRot, engine::Time::deltaTime() * rotSpeed));
}

void ObjPresenterManager::Fields(engine::FieldVisitor& visitor) {
  Manager<ObjPresenterManager>::Fields(visitor);
  visitor.Field("autoResetIfNotSwiping", autoResetIfNotSwiping);
  visitor.Field("swipeEnabled", swipeEnabled);
}

const engine::MessageTable& ObjPresenterManager::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("StartTouch", &ObjPresenterManager::StartTouch),
                                           engine::Message("EndTouch", &ObjPresenterManager::EndTouch)});
  return table;
}

}  // namespace Rerora

ENGINE_REGISTER_TYPE(Rerora::ObjPresenterManager, engine::Component);
