#pragma once
// The tutorial step that explains the countdown and leads the player to open
// the bag once it is ready; it steps on by itself in the frame the bag is.

#include <cstdint>

#include "controller/TutorialState.h"

class OpenTimedBagsTutorial : public TutorialState {
 public:
  // After the chain: the free-kicks tutorial, unless that match is already done.
  static constexpr int32_t kNextStateId = 8;

  void Update() override;
  void OnEnter() override;
  void OnStep(int32_t step) override;
  void OnExit() override;
  void OnInterrupt() override;
};
