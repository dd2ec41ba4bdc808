/*
 * Holds what an upgrade prompt has to show, handed over in one call and stored as given.
 */
#pragma once
// Asks to install a newer version; a required update cannot be skipped.

#include <cstdint>
#include <string>

#include "ui/shell/UIDynamicPanel.h"

class UIUpgradeGamePanel : public UIDynamic::UIDynamicPanel {
 public:
  // Replaces every value, so nothing of an earlier prompt remains. The texts are not looked up
  // here and have to come in localized.
  void Setup(bool canSkip, const std::string& titleText, const std::string& descrText, const std::string& bottomText,
             int32_t rewardAmount, bool gold, int32_t product) {
    skippable = canSkip;
    title = titleText;
    descr = descrText;
    bottom_descr = bottomText;
    amount = rewardAmount;
    isGold = gold;
    productIdx = product;
  }
  bool skippable = true;
  std::string title;
  std::string descr;
  std::string bottom_descr;
  int32_t amount = 0;
  bool isGold = false;
  int32_t productIdx = -1;
};
