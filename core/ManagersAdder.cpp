#include "core/ManagersAdder.h"

#include "controller/GameManager.h"
#include "engine/TypeRegistry.h"

void ManagersAdder::Update() {
  if (!sendLevelStartedMsg) return;
  if (firstFrame) {
    firstFrame = false;
    secondFrame = true;
  }
  if (secondFrame) {
    if (GameManager* game = GameManager::Instance()) game->Initialize();
    secondFrame = false;
  }
}

ENGINE_REGISTER_TYPE(ManagersAdder, engine::Component);
