#pragma once
// The last results of a leaderboard.

#include <cstdint>
#include <functional>

#include "ui/shell/UIDynamicPanel.h"

class UILeaderboardLastResults : public UIDynamic::UIDynamicPanel {
 public:
  void Setup(int32_t category, std::function<void()> shown, bool fromButton) {
    cat = category;
    onPopupShown = std::move(shown);
    shownFromButton = fromButton;
  }
  int32_t cat = -1;
  std::function<void()> onPopupShown;
  bool shownFromButton = false;
};
