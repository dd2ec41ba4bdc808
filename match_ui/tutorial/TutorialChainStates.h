#pragma once
// The light states that join the guided chain between the in-match lessons
// and the timed bags: two wait for a bot match's end (the connection steps
// them), one points at the newly opened free kicks, one waits for a second
// match, one brings the player back to the main page. None starts a match.

#include <string>

#include "controller/TutorialState.h"

// The player's group in the "sr_removal" test, which reshapes the chain
// ("A", "B", "C"); empty when the player takes no part or no groups arrived.
std::string SrRemovalGroup();

// Starts the chain's bot match on the tier the configuration keys `tierKey`:
// it becomes the current tier and the matchmaking page loads its own stage.
// Without that tier an error names `caller` and nothing starts (false).
bool StartTierBotMatch(int32_t tierKey, const std::string& caller);

class FreeKicksTutorialMain : public TutorialState {
 public:
  void OnEnter() override;
  void OnStep(int32_t /*step*/) override {}
  void OnExit() override {}
  void OnInterrupt() override {}
};

class FreeKicksUnlocked : public TutorialState {
 public:
  // The step at which the free-kicks popup opens; the state needs one more.
  static constexpr int32_t kPopupStep = 9;

  void OnEnter() override;
  void OnStep(int32_t step) override;
  void OnExit() override;
  void OnInterrupt() override;
};

class WaitForSecondMatchTutorial : public TutorialState {
 public:
  void OnEnter() override {}
  void OnStep(int32_t step) override;
  void OnExit() override;
  void OnInterrupt() override {}
};

class MatchWithBotShootingRace : public TutorialState {
 public:
  void OnEnter() override {}
  void OnStep(int32_t /*step*/) override {}
  void OnExit() override;
  void OnInterrupt() override {}
};

class MatchWithBotFreeKicks : public TutorialState {
 public:
  void OnEnter() override {}
  void OnStep(int32_t /*step*/) override {}
  void OnExit() override;
  void OnInterrupt() override {}
};
