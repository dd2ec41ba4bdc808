#pragma once
// The welcome bonus due now, shown with the acquisition popup.

#include "lobby/UIStartupElement.h"

class UIWelcomeBonusStartup : public UIStartupElement {
 public:
  bool EvaluateShow() override;
  void Show() override;
};
