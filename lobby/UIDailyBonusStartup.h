#pragma once
// The first-session gift the server made available, offered once the bag
// lessons are over and no out-of-coins offer is running.

#include "lobby/UIStartupElement.h"

class UIDailyBonusStartup : public UIStartupElement {
 public:
  // Product index of the gift's currency icon.
  static constexpr int32_t kIconIndex = 2;

  bool EvaluateShow() override;
  void Show() override;
};
