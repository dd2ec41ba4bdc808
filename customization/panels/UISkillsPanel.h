#pragma once
// The skills panel, opened on one skill.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UISkillsPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(int32_t skill) { shownSkill = skill; UIScenePanel::OnShow(); }
  int32_t shownSkill = -1;
};
