/*
 * Offers the update invitation as one of the start-up elements: EvaluateShow lets it through while
 * the invite flag is up and the shooting race tutorial is done, and Show opens the closable panel
 * with the configured reward.
 */
#include "lobby/UIUpgradeGameStartup.h"

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/TypeRegistry.h"
#include "controller/TutorialManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"

bool UIUpgradeGameStartup::EvaluateShow() {
  if (!GameManager::UpgradeGameInvite || !TutorialManager::GetStateDone("ShootingRaceTutorial")) return false;
  return UIStartupElement::EvaluateShow();
}

void UIUpgradeGameStartup::Show() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  const int32_t reward = config != nullptr ? config->GetUpgradeCashReward() : 0;
  UIRoot::ShowUpgradeGamePanel(true, LocalizationManager::Localized("upgrade_title"),
                               LocalizationManager::Localized("upgrade_prize_descr"),
                               LocalizationManager::Localized("upgrade_footer"), reward, true, 3);
  // Lowered once shown, so EvaluateShow refuses until the flag is raised again.
  GameManager::UpgradeGameInvite = false;
}

ENGINE_REGISTER_TYPE(UIUpgradeGameStartup, UIStartupElement);
