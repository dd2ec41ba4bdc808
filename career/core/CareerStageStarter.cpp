/*
 * Saves what the map later needs to know about a stage as it stood before its match, and turns a
 * mini-game stage into a tier record that GameManager can play.
 */
#include "career/core/CareerStageStarter.h"

#include "career/core/CareerManager.h"
#include "config/records/CareerStageData.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "ui/shell/UIManager.h"

void CareerStageStarter::RecordStart(const std::shared_ptr<CareerStageData>& stage) {
  if (!stage) return;
  CareerManager::StageStarsBeforeGame = stage->stars;
  if (GameManager* game = GameManager::Instance()) game->CurrentCareerStageData = stage;
  const CareerManager* career = CareerManager::Instance();
  const std::shared_ptr<CareerStageData> next = career != nullptr ? career->GetNextStage(stage) : nullptr;
  // True for a stage not played before, and also when no next stage is found, as without a
  // CareerManager; the next ID is then -1.
  CareerManager::NextStageWasLocked = !stage->AlreadyPlayed() || !next;
  CareerManager::NextStageWas = next ? next->ID : -1;
}

bool CareerStageStarter::StartMiniGameStage(const std::shared_ptr<CareerStageData>& stage) {
  GameManager* game = GameManager::Instance();
  if (!stage || game == nullptr || stage->stageType != Rerora::CareerStageTypes::single) {
    engine::Debug::LogWarning("[Career] no mini-game stage to start");
    return false;
  }
  // Comes before StartGameplay, so the stars are read before the match can change them.
  RecordStart(stage);
  game->CurrentTierId = 1;
  Rerora::TierData tier;
  tier.id = 1;
  tier.gameplayType = GameManager::GameplayTypes::MiniGame;
  tier.miniGameType = stage->minigameData.minigameType;
  tier.miniGameData = stage->minigameData;
  game->StartGameplay(tier, 1);
  UIManager::GoToPage("IngamePage");
  return true;
}
