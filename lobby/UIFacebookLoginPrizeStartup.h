#pragma once
// The prize for signing in with the social network, granted by the server's session state.

#include "lobby/UIStartupElement.h"

class UIFacebookLoginPrizeStartup : public UIStartupElement {
 public:
  bool EvaluateShow() override;
  void Show() override;
};
