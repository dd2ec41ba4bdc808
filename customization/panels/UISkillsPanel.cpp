#include "customization/panels/UISkillsPanel.h"

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UISkillsPanel, UIScenePanel);

void UISkillsPanel::OnShow(int32_t skill) {
  shownSkill = skill;
  UIScenePanel::OnShow();
  GameManager::Services().AnalyticsOnUICustomizationEnter("SkillsPage");
}
