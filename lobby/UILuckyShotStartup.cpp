/*
 * Gates the lucky shot offer and opens it. EvaluateShow lets it through only if every check
 * passes, treating a missing manager or player as a refusal; Show then clears the flag that
 * EvaluateShow reads, so the offer does not pass again until that flag is set elsewhere.
 */
#include "lobby/UILuckyShotStartup.h"

#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "engine/TypeRegistry.h"
#include "events/UIWCEndRewardPage.h"
#include "minigames/LuckyShotManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

bool UILuckyShotStartup::EvaluateShow() {
  const GameManager* game = GameManager::Instance();
  if (game == nullptr || !game->CanSeeLuckyShot()) return false;
  if (!GameManager::CanShowLuckyShotAvailable || GameManager::ShowUpgradeInfoPanel) return false;
  // A session without a lucky-shot status would invite the player to a mode that cannot start.
  const LuckyShotManager* lucky = LuckyShotManager::Instance();
  if (lucky == nullptr || !lucky->hasDataFromServer || !lucky->FreeShotAvailable()) return false;
  if (TutorialManager::Get() == nullptr || !TutorialManager::GetStateDone("OpenTimedBagsTutorial")) return false;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr || player->userData.level() < PlayerData::MORE_UNLOCK_LEVEL) return false;
  // Held as a callable that may be unset; an unset one counts as no soft tutorial running.
  const auto& softTutorial = UIDynamic::UIDynamicManager::isSoftTutorialInProgress;
  if (softTutorial && softTutorial()) return false;
  // The country competition's end page goes first.
  if (UIWCEndRewardPage::AwardReceived && !UIWCEndRewardPage::AwardConsumed) return false;
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || !connection->ClientIsConnected()) return false;
  if (player->loginData.offlineMode) return false;
  // The base class has its say last, after the lucky shot's own conditions hold.
  return UIStartupElement::EvaluateShow();
}

void UILuckyShotStartup::Show() {
  GameManager::luckyShotPopupOpening = true;
  GameManager::CanShowLuckyShotAvailable = false;
  // Showing this offer also withdraws the free spin's availability flag.
  GameManager::CanShowFreeSpinAvailable = false;
  UIRoot::ShowLuckyShotPopupDelayed(false, 0.2f);
}

ENGINE_REGISTER_TYPE(UILuckyShotStartup, UIStartupElement);
