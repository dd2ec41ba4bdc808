// The end of a mini-game as the shipped client answers it: the continue
// offer, the connection's records, the reward sequence and the reward page.

#include "app/GameMatchServices.h"
#include "config/records/CareerStageData.h"
#include "controller/GameManager.h"
#include "engine/Engine.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "match_ui/continue/UIContinuePlayPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

bool GameMatchServices::IsContinuePlayPanelOpen() {
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr && dynamic->IsElementActive<UIContinuePlayPanel>();
}

void GameMatchServices::ShowContinuePlayPanel(int32_t loseReason) { UIRoot::ShowContinuePlayPanel(loseReason); }

void GameMatchServices::PlayCrowdPostHitSound() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayGoalPostExultSoundFK();
}

void GameMatchServices::SetPendingMinigameMatch() {
  if (ServerConnection* connection = ServerConnection::Instance())
    connection->SetPendingMatch(ServerConnection::PendingMatch::Minigame);
}

void GameMatchServices::RemovePendingMinigameMatch() {
  if (ServerConnection* connection = ServerConnection::Instance())
    connection->RemovePendingMatch(ServerConnection::PendingMatch::Minigame);
}

void GameMatchServices::SetEndGameResult(bool won, int32_t playerPoints, int32_t opponentPoints) {
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) return;
  if (won)
    connection->CurrentEndGameStatus.SetMatchWon(playerPoints, opponentPoints);
  else
    connection->CurrentEndGameStatus.SetMatchLost(playerPoints, opponentPoints);
}

void GameMatchServices::StartPostMatchReward() {
  if (GameManager* game = GameManager::Instance()) reward_ = game->StartReward(nullptr);
}

bool GameMatchServices::PostMatchRewardRunning() {
  const engine::Engine* engine = engine::Engine::Current();
  return reward_.valid() && engine != nullptr && engine->IsRoutineRunning(reward_);
}

void GameMatchServices::SendCareerSPEnded(int32_t stars) {
  ServerConnection* connection = ServerConnection::Instance();
  const GameManager* game = GameManager::Instance();
  if (connection == nullptr || game == nullptr || !game->CurrentCareerStageData) return;
  connection->SendCareerSPEnded(stars, game->CurrentCareerStageData->ID);
}

void GameMatchServices::GoToRewardPage() {
  if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("RewardPage", true);
  UIManager::GoToPage("RewardPage");
}

}  // namespace freekick::app
