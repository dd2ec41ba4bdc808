#pragma once
// Describes a bag of the shop.

#include <cstdint>
#include <string>

#include "ui/shell/UIDynamicPanel.h"

class UIShopBagsDescriptionPanel : public UIDynamic::UIDynamicPanel {
 public:
  void Setup(const std::string& bagData, bool dailyDeal) { data = bagData; forDailyDeal = dailyDeal; }
  std::string data;
  bool forDailyDeal = false;
};
