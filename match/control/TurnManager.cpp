#include "match/control/TurnManager.h"

#include "engine/Engine.h"

TurnManager& TurnManager::instance() {
  static TurnManager manager;
  static const bool registered = (engine::OnEngineReset([] { manager = TurnManager(); }), true);
  (void)registered;
  return manager;
}
