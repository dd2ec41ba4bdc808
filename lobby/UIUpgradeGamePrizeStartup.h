#pragma once
// The prize for having updated, granted by the server's session state.

#include "lobby/UIStartupElement.h"

class UIUpgradeGamePrizeStartup : public UIStartupElement {
 public:
  bool EvaluateShow() override;
  void Show() override;
};
