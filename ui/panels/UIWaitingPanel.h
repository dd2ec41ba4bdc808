#pragma once
// The full-screen waiting indicator.

#include <cstdint>
#include <string>

#include "ui/shell/UIDynamicPanel.h"

class UIWaitingPanel : public UIDynamic::UIDynamicPanel {
 public:
  // The waiting text, whether its background shows, and after how many
  // seconds it becomes visible (at once for 0 or less).
  void Setup(const std::string& text, bool showBG, float visibilityDelay) {
    waitingText = text;
    showBackground = showBG;
    delay = visibilityDelay;
  }

  std::string waitingText;
  bool showBackground = true;
  float delay = 0;
};
