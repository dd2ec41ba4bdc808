#include "customization/panels/UIBallsPanel.h"

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIBallsPanel, UIScenePanel);

void UIBallsPanel::OnShow(int32_t showBallId) {
  ballId = showBallId;
  UIScenePanel::OnShow();
  GameManager::Services().AnalyticsOnUICustomizationEnter("BallsPage");
}
