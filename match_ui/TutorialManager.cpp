#include "match_ui/TutorialManager.h"

#include "engine/Engine.h"

namespace {

bool& HardTutorial() {
  static bool value = false;
  static const bool registered = (engine::OnEngineReset([] { HardTutorial() = false; }), true);
  (void)registered;
  return value;
}

}  // namespace

bool TutorialManager::IsInHardTutorial() { return HardTutorial(); }
void TutorialManager::SetInHardTutorial(bool value) { HardTutorial() = value; }
