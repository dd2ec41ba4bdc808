#pragma once
// The skills panel, opened on one skill.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UISkillsPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  // Also a customisation visit of "SkillsPage".
  void OnShow(int32_t skill);
  int32_t shownSkill = -1;
};
