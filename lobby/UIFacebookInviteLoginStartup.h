#pragma once
// Invites a guest who pressed the gifting button to sign in with the social network.

#include "lobby/UIStartupElement.h"

class UIFacebookInviteLoginStartup : public UIStartupElement {
 public:
  bool EvaluateShow() override;
  void Show() override;
};
