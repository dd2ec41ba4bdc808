#include "customization/character/EyeHandler.h"

#include <cstring>

#include <algorithm>

#include "customization/character/CharacterCustomizationHandler.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(EyeHandler, engine::Component);

void EyeData::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("usableWithItem", usableWithItem);
  visitor.Field("leftEyePosition", leftEyePosition);
  visitor.Field("leftEyeLookBias", leftEyeLookBias);
  visitor.Field("rightEyePosition", rightEyePosition);
  visitor.Field("rightEyeLookBias", rightEyeLookBias);
}

float EyeHandler::ClampToClosest(float value, float maxValue) {
  if (value > maxValue && value < 360.0f - maxValue)
    return (value - maxValue) > ((360.0f - maxValue) - value) ? 360.0f - maxValue : maxValue;
  return value;
}

void EyeHandler::Start() {
  CharacterCustomizationHandler* handler = GetComponent<CharacterCustomizationHandler>();
  if (handler == nullptr) handler = GetComponentInParent<CharacterCustomizationHandler>(true);
  if (handler == nullptr) return;
  myCustomizationHandler_ = handler;
  sessionToken_ = handler->OnSessionFinalized.Subscribe([this](CharacterCustomizationHandler* h) { OnSessionCompleted(h); });
  // A body dressed before its eyes came up.
  if (handler->GetEquippedItems() != nullptr) OnSessionCompleted(handler);
}

void EyeHandler::OnDestroy() {
  if (CharacterCustomizationHandler* handler = myCustomizationHandler_.get(); handler != nullptr && sessionToken_ != 0)
    handler->OnSessionFinalized.Unsubscribe(sessionToken_);
  sessionToken_ = 0;
}

void EyeHandler::OnSessionCompleted(CharacterCustomizationHandler* handler) {
  const std::vector<int32_t>* worn = handler != nullptr ? handler->GetEquippedItems() : nullptr;
  if (worn == nullptr) return;
  auto wears = [worn](int32_t id) { return std::find(worn->begin(), worn->end(), id) != worn->end(); };
  if (currentEyeData && wears(currentEyeData->usableWithItem)) return;
  for (const EyeData& data : eyeData) {
    if (!wears(data.usableWithItem)) continue;
    SetupCurrentEyeData(data);
    return;
  }
  // No head item matches: the eyes keep their last placement.
}

void EyeHandler::SetupCurrentEyeData(const EyeData& newEyeData) {
  currentEyeData = newEyeData;
  const std::pair<engine::Ref<engine::Transform>*, std::pair<engine::Vector3, float>> eyes[] = {
      {&leftEye, {newEyeData.leftEyePosition, newEyeData.leftEyeLookBias}},
      {&rightEye, {newEyeData.rightEyePosition, newEyeData.rightEyeLookBias}}};
  for (const auto& [eye, placement] : eyes) {
    if (!*eye) continue;
    if (!(*eye)->gameObject()->activeSelf()) (*eye)->gameObject()->SetActive(true);
    (*eye)->SetLocalPosition(placement.first);
  }
  leftOffset = newEyeData.leftEyeLookBias;
  rightOffset = newEyeData.rightEyeLookBias;
  // A look that is not followed is taken again from the new place at once.
  if (!following_ && target_) TurnEyes();
}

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
    const float offset = i == 0 ? leftOffset : rightOffset;
    eye->LookAt(offset == 0 ? at : at + eye->right() * offset);
    last = Look{eye, parent, at, from, head, eye->localRotation()};
  }
}

void EyeHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("leftEye", leftEye);
  visitor.Field("rightEye", rightEye);
  visitor.Field("eyeData", eyeData);
}
