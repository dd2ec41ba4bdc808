/*
 * Connects the notification queue, the consent service and the main page to the game through
 * static callbacks, and passes state changes on to the queue and the account deletion. Each target
 * is looked up when a call arrives, so binding may come before the targets exist.
 */
#include "app/DeletionAndNoticesBindings.h"

#include "app/GameControllerServices.h"
#include "controller/GameManager.h"
#include "lobby/UIMainPage.h"
#include "login/ReroraAccountDeletion.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "services/ReroraConsents.h"
#include "services/notifications/NotificationsManager.h"

namespace freekick::app {

void BindDeletionAndNotices(UnwiredList&) {
  using ReroraNotification::NotificationsManager;
  NotificationsManager::isOffgame = [] {
    // With no game manager yet the answer is true, the same as being outside a match.
    const GameManager* game = GameManager::Instance();
    return game == nullptr || game->IsOffgame;
  };
  NotificationsManager::miniGameChallengeRunning = [] {
    // A missing manager counts as no challenge: with no lucky shot manager, a running trickshots
    // challenge alone still gives true.
    const LuckyShotManager* lucky = LuckyShotManager::Instance();
    const TrickshotsManager* tricks = TrickshotsManager::Instance();
    return (lucky != nullptr && lucky->ChallengeOnGoing) || (tricks != nullptr && tricks->ChallengeOnGoing);
  };
  ReroraConsents::hooks().deletionStatusFetched = [] {
    if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->OnDeletionStatusFetched();
  };
  UIMainPage::hooks().showDeletionScheduledPopupOnConditions = [] {
    if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->ShowDeletionScheduledPopupOnConditions();
  };
}

void GameControllerServices::NotificationsOnStateChanged() {
  if (auto* queue = ReroraNotification::NotificationsManager::Instance()) queue->OnStateChanged();
}

void AccountDeletionOnSessionState() {
  // A session state that arrives while there is no deletion instance is dropped here, not kept for
  // later.
  if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->OnSessionStateReceived();
}

}  // namespace freekick::app
