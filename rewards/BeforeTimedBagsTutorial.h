#pragma once
// The tutorial step after the tutorial's bot match: points the player back to
// the main page, where the timed bags are.

#include "controller/TutorialState.h"

class BeforeTimedBagsTutorial : public TutorialState {
 public:
  void OnEnter() override;
  void OnStep(int32_t /*step*/) override {}
  void OnExit() override;
  void OnInterrupt() override;
};
