#pragma once
// A state with no script of its own: entered, it only counts the steps the
// manager gives it. Scene data can use it for a plain link of a chain.

#include "controller/TutorialState.h"

class TutorialStandInState : public TutorialState {
 public:
  void OnEnter() override {}
  void OnStep(int32_t /*step*/) override {}
  void OnExit() override {}
  void OnInterrupt() override {}
};

