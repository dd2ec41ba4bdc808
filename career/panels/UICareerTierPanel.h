#pragma once
// The career tier panel: the stages of one tier.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UICareerTierPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(int32_t stageDataId) { stageId = stageDataId; UIScenePanel::OnShow(); }
  int32_t stageId = -1;
};
