#pragma once
// Pays the coins for friends who joined through the player's invitations.

#include "lobby/UIStartupElement.h"

class UIFacebookInviteRewardStartup : public UIStartupElement {
 public:
  bool EvaluateShow() override;
  void Show() override;
};
