#pragma once
// The states of the guided chain whose scripts are not written yet. Each is
// its own class, since features ask about states by class; entered, each
// waits for its script's steps, and does nothing of its own.

#include "match_ui/tutorial/TutorialState.h"

class TutorialStandInState : public TutorialState {
 public:
  void OnEnter() override {}
  void OnStep(int32_t /*step*/) override {}
  void OnExit() override {}
  void OnInterrupt() override {}
};

