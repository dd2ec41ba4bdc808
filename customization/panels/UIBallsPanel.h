#pragma once
// The balls panel, opened on one ball.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIBallsPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(int32_t showBallId) { ballId = showBallId; UIScenePanel::OnShow(); }
  int32_t ballId = -1;
};
