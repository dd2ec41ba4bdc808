#pragma once
// A received-card page that a promotion can fill from its reward table
// before navigating to it: the bag opening page and the reward picker.

#include <string>

#include "rewards/bags/UIReceiveCardPage.h"

class UIPage;

class UICustomRewardPage : public UIReceiveCardPage {
 public:
  // The page was entered from a promotion; cleared when it hides.
  bool fromPOM = false;
  std::string pomId;

  virtual void ParseData(const std::string& rewardTableName) = 0;
  virtual void Signal_OnHide(UIPage* /*page*/) { fromPOM = false; }
};
