#include "match_ui/tutorial/InGameTutorial.h"

#include "engine/TypeRegistry.h"

void InGameTutorial::Start() { EnsureInitialized(); }

bool InGameTutorial::EnsureInitialized() { return initialized || Initialize(); }

bool InGameTutorial::Initialize() {
  Rerora::GameplayManager* manager = Rerora::GameplayManager::Get();
  if (manager == nullptr) return false;
  gameplayManager = manager;
  data = &manager->GetStateData();
  data->isPractice = true;
  initialized = true;
  return true;
}

void InGameTutorial::DisableUnNeededObjects() { EnsureInitialized(); }
ENGINE_REGISTER_TYPE(InGameTutorial, TutorialState);
