#pragma once
// The invitation to update the game, once the server says a new client is out.

#include "lobby/UIStartupElement.h"

class UIUpgradeGameStartup : public UIStartupElement {
 public:
  bool EvaluateShow() override;
  void Show() override;
};
