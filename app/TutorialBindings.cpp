/*
 * Connects the tutorial managers to code that must not call them directly. BindTutorial installs a
 * session handler and a set of hooks, while two service methods defined here answer the controller
 * and the match. Session data flows in through the handler; questions and step requests flow
 * through the hooks to TutorialManager. The hooks capture nothing, so each call asks for the
 * manager's current state.
 */
#include "app/TutorialBindings.h"

#include <string>
#include <vector>

#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "app/Subsystems.h"
#include "engine/GameObject.h"
#include "match/chat/UIChatMenu.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "controller/TutorialManager.h"
#include "match_ui/tutorial/UITutorialIngamePage.h"
#include "net/ServerConnectionServices.h"
#include "ui/ReroraBackButton.h"
#include "protocol/session_state.pb.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;

// Reacts to steps 100 and 65 only; a step whose manager does not exist is dropped, not queued.
void MatchPagesSteps(const net::SessionStep& s) {
  if (s.step == 100) {
    if (SoftTutorialManager* soft = SoftTutorialManager::Get()) soft->OnSessionState();
    return;
  }
  if (s.step != 65) return;
  TutorialManager* tutorial = TutorialManager::Get();
  if (tutorial == nullptr) return;
  const auto& data = s.data.tutorial_data();
  // Index 2 with completed states 0, 1, 5, 6, 7 becomes SessionStart(2, {0, 1, 5, 6, 7}).
  tutorial->SessionStart(data.index(), std::vector<int32_t>(data.completed_states().begin(), data.completed_states().end()));
}

}  // namespace

bool GameControllerServices::TutorialStateDone(const std::string& state) { return TutorialManager::GetStateDone(state); }

// The shot spots of the free-kick duel stay in their plain order while a lesson scripts the shots.
bool GameMatchServices::InKeeperOrShootingTutorial() {
  return TutorialManager::IsInState("GoalkeepingTutorial") || TutorialManager::IsInState("ShootingRaceTutorial");
}

// Assignment replaces whatever each hook held before, so binding again does not stack handlers.
void BindTutorial(UnwiredList& /*waiting*/) {
  S::OnSession(net::SessionArea::MatchPages) = MatchPagesSteps;
  S::isInTutorial = [] { return TutorialManager::IsInTutorial(); };
  S::tutorialStateDone = [](const std::string& state) { return TutorialManager::GetStateDone(state); };
  S::tutorialStateName = [] { return TutorialManager::GetTutorialStateType(); };
  S::stepTutorial = [] {
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
  };
  S::goToTutorialState = [](const std::string& state) { TutorialManager::GoToState(state); };
  UIChatMenu::Hooks::tutorialStepDone = [](const std::string& state) { return TutorialManager::GetStateDone(state); };
  // A null page counts as no lesson page, and the check comes first because GetComponent needs an
  // object.
  ReroraBackButton::hooks().isLessonPage = [](engine::GameObject* page) {
    return page != nullptr && page->GetComponent<UITutorialIngamePage>() != nullptr;
  };
}

}  // namespace freekick::app
