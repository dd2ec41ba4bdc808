#pragma once
// Asks to sign in with the social network to invite friends.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UIFacebookInviteLoginPanel : public UIDynamic::UIDynamicPanel {
 public:
  void Setup(bool freeCoins) { forFreeCoins = freeCoins; }
  bool forFreeCoins = false;
};
