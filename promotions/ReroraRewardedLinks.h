#pragma once
// Rewarded links: a popup that a link opened while the game could not show
// it waits here until the main page is idle.

#include <functional>

class ReroraRewardedLinks {
 public:
  // The single service; reset when the engine is torn down.
  static ReroraRewardedLinks& Instance();

  // The popup to show; empty when none waits.
  std::function<void()> showPopupAction;

  void ClearShowPopupAction() { showPopupAction = nullptr; }
};
