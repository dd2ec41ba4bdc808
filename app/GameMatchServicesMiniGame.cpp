// The end of a mini-game as the shipped client answers it: the continue
// offer, the connection's records, the reward sequence and the reward page;
// and the look of the keeper mini-game's bot.

#include "app/GameMatchServices.h"
#include "config/records/CareerStageData.h"
#include "config/records/MiniGameData.h"
#include "customization/BallsManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "match/bots/BotProfileCreator.h"
#include "protocol/player.pb.h"
#include "controller/GameManager.h"
#include "engine/Engine.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "match_ui/continue/UIContinuePlayPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

// A bot of a random level: the red-and-blue ball when the set-up asks for it,
// else a ball for its level; random looks for the characters of slots 2 to 5;
// the player's own active slots; no shirt text.
void GameMatchServices::BuildKeeperMiniGameBotLook(const Rerora::MiniGameData& data) {
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (holder == nullptr || catalogue == nullptr) return;
  const int32_t level = rerora::BotProfileCreator::GetRandomBotLevel(1);
  protocol::player_customization look;
  protocol::customization_info* ball = look.add_equipped_items();
  ball->set_slot_id(1);
  // The red-and-blue set-up plays with ball 5000.
  int32_t ballId = 5000;
  if (!data.redBlueConfig.useRedBlue) {
    const BallsManager* balls = BallsManager::Get();
    const CustomizationBotConfiguration* row = catalogue->FindBotConfiguration(CharacterFilterFlag::All, level);
    ballId = balls != nullptr && row != nullptr ? balls->ChooseBallForBot(level, *row, CareerStageAiSkillLevel())
                                                : BallsManager::kFallbackCommonBallID;
  }
  ball->set_equipped_items(std::to_string(ballId));
  const rerora::PlayerCustomizationDataManager* applier = rerora::PlayerCustomizationDataManager::Get();
  for (int32_t slot = 2; slot <= 5; ++slot) {
    const CharacterFilterFlag character = applier != nullptr && applier->MyCharacters
                                              ? applier->MyCharacters->GetCharacterForSlotId(slot)
                                              : CharacterFilterFlag::None;
    protocol::customization_info* item = look.add_equipped_items();
    item->set_slot_id(slot);
    item->set_equipped_items(catalogue->GenerateRandomEquipmentSetCSV(character, level, false));
  }
  std::string slots;
  if (holder->activeSlots) {
    for (const int32_t slot : *holder->activeSlots) slots += (slots.empty() ? "" : ",") + std::to_string(slot);
  }
  holder->ReadOpponentDataFromServer(slots, look, nullptr);
}

bool GameMatchServices::IsContinuePlayPanelOpen() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return false;
  if (dynamic->IsElementActive<UIContinuePlayPanel>()) return true;
  // The panel goes off while its try-again is being bought; offered again then,
  // a second press would buy a second one.
  const UIContinuePlayPanel* panel = dynamic->GetElement<UIContinuePlayPanel>();
  return panel != nullptr && panel->awaitingRefill;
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
