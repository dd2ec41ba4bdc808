#include "customization/character/EyeHandler.h"

#include <cstring>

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

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void EyeHandler::TurnEyes() {
  engine::Transform* target = target_.get();
  if (target == nullptr) return;
  for (int32_t i = 0; i < 2; ++i) {
    engine::Transform* eye = (i == 0 ? leftEye : rightEye).get();
    if (eye == nullptr) continue;
    // Eye, head and target where they were when the eye last turned, and the
    // eye still as it was left: the same look again changes nothing.
    Look& last = looks_[i];
    const engine::Vector3 at = target->position();
    const engine::Vector3 from = eye->position();
    const engine::Transform* parent = eye->parent();
    const engine::Quaternion head = parent != nullptr ? parent->rotation() : engine::Quaternion::identity();
    if (last.eye == eye && last.parent == parent && SameBits(last.target, at) && SameBits(last.from, from) &&
        SameBits(last.head, head) && SameBits(last.turned, eye->localRotation()))
      continue;
    eye->LookAt(at);
    last = Look{eye, parent, at, from, head, eye->localRotation()};
  }
}

void EyeHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("leftEye", leftEye);
  visitor.Field("rightEye", rightEye);
}
