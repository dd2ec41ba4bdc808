#include "customization/balls/BallsCustomizationDataManager.h"

#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BallsCustomizationDataManager, engine::Behaviour);

void BallsCustomizationDataManager::RegisterListener() { listenerRegistered = true; }

bool BallsCustomizationDataManager::EquipPlayerBall(int32_t ballId) {
  equippedPlayerBall = ballId;
  BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->GetBall(ballId) : nullptr;
  if (ball == nullptr) return false;
  // The report's level may stand in for the stored one: shoot with what is current.
  const BallObj* current = balls->CurrentBall();
  Rerora::SkillsManager::Instance().UpdatePlayerSkill(current != nullptr && current->ID == ball->ID ? *current : *ball);
  return true;
}

std::string BallsCustomizationDataManager::GetPlayerEquippedItemsCsv() const {
  std::string text;
  for (int32_t id : equippedItems) text += std::to_string(id) + ",";
  if (equippedItems.empty()) text = std::to_string(DEFAULT_TRAIL_ID) + "," + std::to_string(DEFAULT_GOAL_EFFECT_ID) + ",";
  text.pop_back();
  return text;
}

void BallsCustomizationDataManager::OnServerDataReceived(const std::vector<int32_t>& items) { equippedItems = items; }

void BallsCustomizationDataManager::OnBallTweakReceived() {
  equippedItems = {DEFAULT_TRAIL_ID, DEFAULT_GOAL_EFFECT_ID};
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) holder->UpdateBallSlotItems();
}
