#include "customization/character/EyeHandler.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(EyeHandler, engine::Component);

void EyeHandler::FollowTransform(engine::Transform* target) {
  target_ = engine::Ref<engine::Transform>(target);
  following_ = true;
}

void EyeHandler::LookAtTransform(engine::Transform* target) {
  target_ = engine::Ref<engine::Transform>(target);
  following_ = false;
  TurnEyes();
}

void EyeHandler::SetToRotation(engine::Vector3 rotation) {
  target_.Reset();
  following_ = false;
  for (engine::Ref<engine::Transform>* eye : {&leftEye, &rightEye})
    if (*eye) (*eye)->SetLocalEulerAngles(rotation);
}

void EyeHandler::LateUpdate() {
  if (following_) TurnEyes();
}

void EyeHandler::TurnEyes() {
  engine::Transform* target = target_.get();
  if (target == nullptr) return;
  for (engine::Ref<engine::Transform>* eye : {&leftEye, &rightEye})
    if (*eye) (*eye)->LookAt(target->position());
}

void EyeHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("leftEye", leftEye);
  visitor.Field("rightEye", rightEye);
}
