/*
 * Keeps one application-wide tutorial record, a flag and a state name, behind static accessors; an
 * engine reset returns both to their defaults.
 */
#include "match_ui/TutorialManager.h"

#include "engine/Engine.h"

namespace {

struct Tutorial {
  bool hard = false;
  std::string state;
};

Tutorial& Current() {
  static Tutorial value;
  // A static initialiser runs once, so repeated calls add no further reset handlers.
  static const bool registered = (engine::OnEngineReset([] { Current() = Tutorial{}; }), true);
  (void)registered;
  return value;
}

}  // namespace

bool TutorialManager::IsInHardTutorial() { return Current().hard; }
void TutorialManager::SetInHardTutorial(bool value) { Current().hard = value; }

bool TutorialManager::IsInState(const std::string& stateType) {
  // An empty name never matches, even while no state is set.
  return !stateType.empty() && Current().state == stateType;
}
std::string TutorialManager::CurrentState() { return Current().state; }
void TutorialManager::GoToState(const std::string& stateType) { Current().state = stateType; }
