/*
 * Offers the free spin at start-up when configuration, progress, tutorials and connection all
 * allow it. Show clears CanShowFreeSpinAvailable, so EvaluateShow then refuses until that flag is
 * set again.
 */
#include "lobby/UIWheelPanelStartup.h"

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

bool UIWheelPanelStartup::EvaluateShow() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr || !config->SpinAndWinIsEnabled()) return false;
  if (!GameManager::CanShowFreeSpinAvailable || GameManager::ShowUpgradeInfoPanel) return false;
  // A missing manager refuses the offer just as an unfinished tutorial does.
  if (TutorialManager::Get() == nullptr || !TutorialManager::GetStateDone("OpenTimedBagsTutorial")) return false;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr || player->userData.level() < PlayerData::MORE_UNLOCK_LEVEL) return false;
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || !connection->ClientIsConnected() || player->loginData.offlineMode) return false;
  const auto& softTutorial = UIDynamic::UIDynamicManager::isSoftTutorialInProgress;
  // The hook may be unset, which counts as no soft tutorial running.
  if (softTutorial && softTutorial()) return false;
  return UIStartupElement::EvaluateShow();
}

void UIWheelPanelStartup::Show() {
  // Raised now and not when the panel opens, so the 0.6 s of waiting is covered too.
  GameManager::freeSpinPopupOpening = true;
  GameManager::CanShowFreeSpinAvailable = false;
  UIRoot::ShowFreeSpinPopupDelayed(kOpenDelay);
}

ENGINE_REGISTER_TYPE(UIWheelPanelStartup, UIStartupElement);
