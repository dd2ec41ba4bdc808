/*
 * Calls the initializeGame hook at most once per component: firstFrame stays false afterwards, so
 * setting sendLevelStartedMsg again does nothing.
 */
#include "core/ManagersAdder.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ManagersAdder::Hooks& ManagersAdder::hooks() {
  static Hooks hooks;
  // An engine reset unbinds the hooks.
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

void ManagersAdder::Update() {
  if (!sendLevelStartedMsg) return;
  if (firstFrame) {
    firstFrame = false;
    secondFrame = true;
  }
  if (secondFrame) {
    if (hooks().initializeGame) hooks().initializeGame();
    secondFrame = false;
  }
}

ENGINE_REGISTER_TYPE(ManagersAdder, engine::Component);
