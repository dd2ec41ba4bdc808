#pragma once
// The player's own profile.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIUserProfilePanel : public UIScenePanel {
 public:
  void Signal_OnBack(bool isForced) { forcedClose = isForced; OnHide(); }
  // The profile's achievements button: the player's own achievements page.
  void Signal_OnAchievementsClick();
  const engine::MessageTable& Messages() const override;
  bool forcedClose = false;
};
