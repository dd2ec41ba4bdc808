#pragma once
// The player's own profile.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIUserProfilePanel : public UIScenePanel {
 public:
  void Signal_OnBack(bool isForced) { forcedClose = isForced; OnHide(); }
  bool forcedClose = false;
};
