#pragma once
// Shown by the main page when the player reaches the club unlock level; once
// it has left, the clubs soft tutorial starts (unless a competition result
// waits to be shown).

#include <functional>

#include "ui/shell/UIDynamicPopup.h"

class UIClubUnlockPopup : public UIDynamic::UIDynamicPopup {
 public:
  // Bound by the composition root: a competition award or league result waits,
  // and the soft tutorial manager's phase 0 (it refuses a player with a club).
  static inline std::function<bool()> competitionResultPending;
  static inline std::function<void()> startClubsSoftTutorial;

  void Signal_OnButtonClose() override;
  void OnExitAnimationEnded() override;
};
