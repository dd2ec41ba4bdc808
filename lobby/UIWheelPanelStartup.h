#pragma once
// The start-up offer of the wheel: arriving on the main page with the free
// spin due, the player finds the wheel panel opening after a short delay.

#include "lobby/UIStartupElement.h"

class UIWheelPanelStartup : public UIStartupElement {
 public:
  // Seconds before the wheel panel opens; the inputs come back 0.15 s later.
  static constexpr float kOpenDelay = 0.6f;

  bool EvaluateShow() override;
  void Show() override;
};
