/*
 * Ties a character's two eyes to its customization handler. Start finds the handler and subscribes
 * to its finished sessions; each one may move the eyes to the placement that suits the worn items.
 * Look, follow and rotation commands go straight to whichever eyes exist, independent of that
 * subscription.
 */
#include "customization/character/EyeHandler.h"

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

void EyeHandler::Start() {
  CharacterCustomizationHandler* handler = GetComponent<CharacterCustomizationHandler>();
  if (handler == nullptr) handler = GetComponentInParent<CharacterCustomizationHandler>(true);
  if (handler == nullptr) {
    SetEnabled(false);
    return;
  }
  // The default look comes before the placement below, so that placing the eyes aims them again
  // from their new positions.
  myCustomizationHandler_ = handler;
  // Without a default the eyes keep whatever the menu scene already asked.
  if (defaultLookAt) LookAtDefault();
  sessionToken_ = handler->OnSessionFinalized.Subscribe([this](CharacterCustomizationHandler* h) { OnSessionCompleted(h); });
  // A body dressed before its eyes came up.
  if (handler->GetEquippedItems() != nullptr) OnSessionCompleted(handler);
}

void EyeHandler::OnDestroy() {
  // A token of 0 means Start never subscribed, as when it found no handler.
  if (CharacterCustomizationHandler* handler = myCustomizationHandler_.get(); handler != nullptr && sessionToken_ != 0)
    handler->OnSessionFinalized.Unsubscribe(sessionToken_);
  sessionToken_ = 0;
}

void EyeHandler::OnSessionCompleted(CharacterCustomizationHandler* handler) {
  const std::vector<int32_t>* worn = handler != nullptr ? handler->GetEquippedItems() : nullptr;
  if (worn == nullptr) return;
  auto wears = [worn](int32_t id) { return std::find(worn->begin(), worn->end(), id) != worn->end(); };
  // The current placement wins while its item is worn, whatever the list order. With data for
  // items 5 and 9 and 9 in use, wearing both keeps 9; only when 9 comes off does the search pick
  // 5.
  if (currentEyeData && wears(currentEyeData->usableWithItem)) return;
  for (const EyeData& data : eyeData) {
    if (!wears(data.usableWithItem)) continue;
    SetupCurrentEyeData(data);
    return;
  }
  // No head item matches: the eyes keep their last placement.
}

// Stores a copy, so the record in use does not depend on the list entry staying in place.
void EyeHandler::SetupCurrentEyeData(const EyeData& newEyeData) {
  currentEyeData = newEyeData;
  if (Eye* eye = leftEye.get()) eye->Setup(newEyeData.leftEyePosition, newEyeData.leftEyeLookBias);
  if (Eye* eye = rightEye.get()) eye->Setup(newEyeData.rightEyePosition, newEyeData.rightEyeLookBias);
}

void EyeHandler::LookAtDefault() { LookAtTransform(defaultLookAt.get()); }
// Without a default this passes null: the eyes count as following but stay still until given a
// target.
void EyeHandler::FollowDefault() { FollowTransform(defaultLookAt.get()); }

void EyeHandler::FollowTransform(engine::Transform* target) {
  BothEyes([target](Eye& eye) { eye.FollowTransform(target); });
}

void EyeHandler::LookAtTransform(engine::Transform* target) {
  BothEyes([target](Eye& eye) { eye.LookAt(target); });
}

void EyeHandler::SetToRotation(engine::Vector3 rotation) {
  BothEyes([rotation](Eye& eye) { eye.SetToRotation(rotation); });
}

void EyeHandler::SetToZero() {
  BothEyes([](Eye& eye) { eye.SetToZero(); });
}

// currentEyeData is not visited; it is worked out again from the worn items.
void EyeHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("leftEye", leftEye);
  visitor.Field("rightEye", rightEye);
  visitor.Field("defaultLookAt", defaultLookAt);
  visitor.Field("eyeData", eyeData);
}
