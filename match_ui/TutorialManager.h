#pragma once
// The application-wide tutorial state machine. Only what the server
// connection asks of it so far.

class TutorialManager {
 public:
  // True while the running tutorial is one of the hard (blocking) tutorials.
  static bool IsInHardTutorial();
  static void SetInHardTutorial(bool value);
};
