#include "rewards/WelcomeBonusManager.h"

#include "engine/Engine.h"

WelcomeBonusManager& WelcomeBonusManager::Instance() {
  static WelcomeBonusManager manager;
  static const bool registered = (engine::OnEngineReset([] { manager.OnWelcomeBonusReceived.Clear(); }), true);
  (void)registered;
  return manager;
}
