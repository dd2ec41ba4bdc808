#pragma once
// Describes a ball card of the shop, or a new deal's ball.

#include <cstdint>
#include <string>

#include "ui/shell/UIDynamicPanel.h"

class UIShopBallsDescriptionPanel : public UIDynamic::UIDynamicPanel {
 public:
  void Setup(int32_t idxCard) { cardIdx = idxCard; dealId.clear(); }
  void OnShowForNewDeal(const std::string& deal) { dealId = deal; cardIdx = -1; }
  int32_t cardIdx = -1;
  std::string dealId;
};
