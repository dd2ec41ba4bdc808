#pragma once
// The balls panel, opened on one ball.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIBallsPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  // Also a customisation visit of "BallsPage".
  void OnShow(int32_t showBallId);
  int32_t ballId = -1;
};
