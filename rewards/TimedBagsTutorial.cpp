/*
 * Shows the pointer animations and text for the steps of the timed bag tutorial, and ends the
 * tutorials when no slot holds a bag. That check runs on entering and again at each step, since
 * the slots can empty in between. oldStep links the steps: it decides whether the bag pointer
 * fades in or starts afresh.
 */
#include "rewards/TimedBagsTutorial.h"

#include "engine/TypeRegistry.h"
#include "controller/TutorialManager.h"
#include "persistence/LocalizationManager.h"
#include "rewards/TimedBagManager.h"

ENGINE_REGISTER_TYPE(TimedBagsTutorial, TutorialState);

std::string TimedBagsTutorial::Text(const std::string& key) {
  const LocalizationManager* texts = LocalizationManager::Instance();
  return texts != nullptr ? texts->GetLocaleString(key) : key;
}

// A missing TimedBagManager counts as having no bags. The result is true even when there is no
// TutorialManager to end.
bool TimedBagsTutorial::EndWithoutBags() {
  const TimedBagManager* bags = TimedBagManager::Instance();
  if (bags != nullptr && bags->FullSlotsNumber() > 0) return false;
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndTutorials();
  return true;
}

void TimedBagsTutorial::OnEnter() {
  if (EndWithoutBags()) return;
  exited = false;
}

void TimedBagsTutorial::OnStep(int32_t step) {
  if (EndWithoutBags() || exited) return;
  TutorialManager* tutorial = TutorialManager::Get();
  if (tutorial == nullptr) return;
  switch (step) {
    case 0:
      tutorial->StartUIAnimation("PointMainDelayed", 1, 0);
      break;
    case 1:
      // Straight from the main page's pointer the overlay starts afresh.
      if (oldStep != 0) {
        tutorial->FadeIntoUIAnimation("BagTap");
      } else {
        tutorial->EndAllUIAnimations();
        tutorial->StartUIAnimation("BagTap", 1, 0);
      }
      tutorial->ShowTutorialText(Text("tutorial_bags_start_01"));
      break;
    case 2:
      tutorial->FadeIntoUIAnimation("ClickUnlock");
      tutorial->HideTutorialText();
      break;
    default:
      // Returning here leaves oldStep at the last step that was really shown.
      return;
  }
  oldStep = step;
}

// Leaving reports the state as done and fades the overlay out; OnInterrupt reports nothing and
// cuts the overlay at once.
void TimedBagsTutorial::OnExit() {
  if (TutorialManager::onTutorialStateDone) TutorialManager::onTutorialStateDone(*this);
  if (TutorialManager* tutorial = TutorialManager::Get()) {
    tutorial->FadeOutAllUIAnimations();
    tutorial->HideTutorialText();
  }
}

void TimedBagsTutorial::OnInterrupt() {
  if (TutorialManager* tutorial = TutorialManager::Get()) {
    tutorial->EndAllUIAnimations();
    tutorial->HideTutorialText();
  }
}
