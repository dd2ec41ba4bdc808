#pragma once
// Explains one leaderboard category.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UILeaderboardInfoPanel : public UIDynamic::UIDynamicPanel {
 public:
  void Setup(int32_t category) { leaderboardCategory = category; }
  int32_t leaderboardCategory = -1;
};
