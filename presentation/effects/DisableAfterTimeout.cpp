/*
 * Counts game time from Init and deactivates the object once strictly more than the timeout has
 * passed; Init has to run for the count to begin at that moment.
 */
#include "presentation/effects/DisableAfterTimeout.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

void DisableAfterTimeout::Init(float fTimeout) {
  timeout = fTimeout;
  timer = TimeManager::time();
}

void DisableAfterTimeout::Update() {
  if (TimeManager::time() - timer > timeout) {
    timer = -1.0f;
    gameObject()->SetActive(false);
  }
}

void DisableAfterTimeout::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("timeout", timeout);
}

ENGINE_REGISTER_TYPE(DisableAfterTimeout, engine::Component);
