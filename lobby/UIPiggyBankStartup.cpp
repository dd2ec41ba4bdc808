/*
 * Decides whether the popup may appear at start-up and then asks the dynamic manager to show it.
 * EvaluateShow stops at the first check that fails, and the base class is asked last. A missing
 * game, tutorial, connection or player object counts as a refusal.
 */
#include "lobby/UIPiggyBankStartup.h"

#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "economy/piggy/DynamicPiggyBankFullPopup.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIDynamicManager.h"

bool UIPiggyBankStartup::EvaluateShow() {
  const GameManager* game = GameManager::Instance();
  if (game == nullptr || !game->CanPiggyBankPopupBeShown()) return false;
  if (TutorialManager::Get() == nullptr || !TutorialManager::GetStateDone("OpenTimedBagsTutorial")) return false;
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || !connection->ClientIsConnected()) return false;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr || player->loginData.offlineMode) return false;
  // The hook may be unset, so it is tested before it is called; an unset hook blocks nothing.
  const auto& softTutorial = UIDynamic::UIDynamicManager::isSoftTutorialInProgress;
  if (softTutorial && softTutorial()) return false;
  return UIStartupElement::EvaluateShow();
}

void UIPiggyBankStartup::Show() {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<DynamicPiggyBankFullPopup>();
}

ENGINE_REGISTER_TYPE(UIPiggyBankStartup, UIStartupElement);
