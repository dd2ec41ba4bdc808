#pragma once
// The application-wide tutorial state machine. Only what the server
// connection and the interface registry ask of it so far.

#include <string>

class TutorialManager {
 public:
  // True while the running tutorial is one of the hard (blocking) tutorials.
  static bool IsInHardTutorial();
  static void SetInHardTutorial(bool value);

  // The current tutorial state by its registered type name ("TimedBagsTutorial"); empty when none runs.
  static bool IsInState(const std::string& stateType);
  static std::string CurrentState();
  static void GoToState(const std::string& stateType);
};
