#pragma once
// The tutorial step that leads the player to tap the bag in a slot and start
// unlocking it. Without a bag in a slot there is nothing to show: the
// tutorials end.

#include <cstdint>
#include <string>

#include "controller/TutorialState.h"

class TimedBagsTutorial : public TutorialState {
 public:
  // The last step this state showed.
  int32_t oldStep = 0;
  // Steps are ignored while set; cleared on entering.
  bool exited = false;

  void OnEnter() override;
  void OnStep(int32_t step) override;
  void OnExit() override;
  void OnInterrupt() override;

  // No slot holds a bag: the tutorials end. True when they did.
  static bool EndWithoutBags();
  // The tutorial text of a key.
  static std::string Text(const std::string& key);
};
