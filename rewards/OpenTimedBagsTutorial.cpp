/*
 * Holds the tutorial at step 0 with a text until a timed bag is ready, then swaps the text for the
 * tap animation and ends that at step 2. Update makes the first move by polling; OnStep shows what
 * belongs to the step reached.
 */
#include "rewards/OpenTimedBagsTutorial.h"

#include "engine/TypeRegistry.h"
#include "controller/TutorialManager.h"
#include "rewards/TimedBagManager.h"
#include "rewards/TimedBagsTutorial.h"

ENGINE_REGISTER_TYPE(OpenTimedBagsTutorial, TutorialState);

void OpenTimedBagsTutorial::Update() {
  TutorialManager* tutorial = TutorialManager::Get();
  // Limited to step 0, since a bag that stays ready would otherwise push the tutorial on in each
  // frame.
  if (tutorial == nullptr || tutorial->CurrentTutorialState() != this || !TutorialManager::IsInStep(0)) return;
  TimedBagManager* bags = TimedBagManager::Instance();
  if (bags != nullptr && bags->IsThereBagReady()) tutorial->Step();
}

void OpenTimedBagsTutorial::OnEnter() { TimedBagsTutorial::EndWithoutBags(); }

void OpenTimedBagsTutorial::OnStep(int32_t step) {
  // Asked again at each step, because the bags may have gone since OnEnter.
  if (TimedBagsTutorial::EndWithoutBags()) return;
  TutorialManager* tutorial = TutorialManager::Get();
  if (tutorial == nullptr) return;
  switch (step) {
    case 0:
      tutorial->ShowTutorialText(TimedBagsTutorial::Text("tutorial_bags_cooldown"));
      break;
    case 1:
      tutorial->HideTutorialText();
      tutorial->FadeIntoUIAnimation("BagTap");
      break;
    case 2:
      tutorial->EndAllUIAnimations();
      break;
    default:
      break;
  }
}

void OpenTimedBagsTutorial::OnExit() {
  // Reported before the manager is looked up, so listeners hear of it even without one.
  if (TutorialManager::onTutorialStateDone) TutorialManager::onTutorialStateDone(*this);
  TutorialManager* tutorial = TutorialManager::Get();
  if (tutorial == nullptr) return;
  tutorial->FadeOutAllUIAnimations();
  tutorial->HideTutorialText();
  if (TutorialManager::GetStateDone("MatchWithBotFreeKicks")) {
    tutorial->EndTutorials();
  } else {
    TutorialManager::GoToState(kNextStateId);
  }
}

void OpenTimedBagsTutorial::OnInterrupt() {
  if (TutorialManager* tutorial = TutorialManager::Get()) {
    tutorial->EndAllUIAnimations();
    tutorial->HideTutorialText();
  }
}
