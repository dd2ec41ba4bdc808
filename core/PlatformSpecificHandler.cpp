/*
 * Applies the Android lists of scene objects once, when the component wakes, and exposes the sets
 * of all three platforms to the engine's field visitor.
 */
#include "core/PlatformSpecificHandler.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace {
void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects) {
    // Empty references in a list are skipped.
    if (object) object->SetActive(active);
  }
}
}  // namespace

void PlatformSpecificHandler::PlatformActions::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("TurnOn", TurnOn);
  visitor.Field("TurnOff", TurnOff);
}

// The game runs as its Android build: only that set is applied.
void PlatformSpecificHandler::Awake() {
  // Switching off comes first, so an object listed in both arrays ends up active.
  SetAll(AndroidActions.TurnOff, false);
  SetAll(AndroidActions.TurnOn, true);
}

void PlatformSpecificHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("EditorActions", EditorActions);
  visitor.Field("AndroidActions", AndroidActions);
  visitor.Field("IOSActions", IOSActions);
}

ENGINE_REGISTER_TYPE(PlatformSpecificHandler, engine::Component);
