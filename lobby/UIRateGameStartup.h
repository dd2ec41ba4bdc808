#pragma once
// The main page's start-up entry that asks for a rating after a won match.

#include "lobby/UIStartupElement.h"

class UIRateGameStartup : public UIStartupElement {
 public:
  bool EvaluateShow() override;
  void Show() override;
};
