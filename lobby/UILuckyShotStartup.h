#pragma once
// The start-up offer of the lucky shot: once its free shot is due, the idle
// main page invites the player to take it.

#include "lobby/UIStartupElement.h"

class UILuckyShotStartup : public UIStartupElement {
 public:
  bool EvaluateShow() override;
  void Show() override;
};
