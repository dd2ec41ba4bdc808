/*
 * Starts a pointing animation when the step is entered and ends all tutorial UI animations when it
 * is left, whether by finishing or by interruption.
 */
#include "rewards/BeforeTimedBagsTutorial.h"

#include "engine/TypeRegistry.h"
#include "controller/TutorialManager.h"

ENGINE_REGISTER_TYPE(BeforeTimedBagsTutorial, TutorialState);

void BeforeTimedBagsTutorial::OnEnter() {
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->StartUIAnimation("PointMainDelayed", 1, 0);
}

void BeforeTimedBagsTutorial::OnExit() {
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndAllUIAnimations();
}

void BeforeTimedBagsTutorial::OnInterrupt() { OnExit(); }
