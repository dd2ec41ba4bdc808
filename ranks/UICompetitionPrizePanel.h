#pragma once
// The prize won in a competition.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/shell/UIDynamicPanel.h"

class UICompetitionPrizePanel : public UIDynamic::UIDynamicPanel {
 public:
  void Setup(const std::string& results, std::function<void()> onClosed) {
    leaderboardResults = results;
    onClosedPopup = std::move(onClosed);
  }
  std::string leaderboardResults;
  std::function<void()> onClosedPopup;
};
