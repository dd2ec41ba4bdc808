#pragma once
// The odds of a bag or wheel, by section.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIOddsInfoPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(int32_t sectionIdx) { section = sectionIdx; UIScenePanel::OnShow(); }
  int32_t section = -1;
};
