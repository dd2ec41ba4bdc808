#include "app/TutorialBindings.h"

#include <vector>

#include "app/Subsystems.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "match_ui/tutorial/TutorialManager.h"
#include "net/ServerConnectionServices.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;

void MatchPagesSteps(const net::SessionStep& s) {
  if (s.step == 100) {
    if (SoftTutorialManager* soft = SoftTutorialManager::Get()) soft->OnSessionState();
    return;
  }
  if (s.step != 65) return;
  TutorialManager* tutorial = TutorialManager::Get();
  if (tutorial == nullptr) return;
  const auto& data = s.data.tutorial_data();
  tutorial->SessionStart(data.index(), std::vector<int32_t>(data.completed_states().begin(), data.completed_states().end()));
}

}  // namespace

void BindTutorial(UnwiredList& /*waiting*/) {
  S::OnSession(net::SessionArea::MatchPages) = MatchPagesSteps;
  S::isInTutorial = [] { return TutorialManager::IsInTutorial(); };
  S::tutorialStateDone = [](const std::string& state) { return TutorialManager::GetStateDone(state); };
}

}  // namespace freekick::app
