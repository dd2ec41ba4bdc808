// The part of the stage record that asks the career for the chapter's medals;
// the rest of the record is the configuration's (config/records).

#include "career/core/CareerManager.h"
#include "config/records/CareerStageData.h"
#include "persistence/PlayerData.h"

bool CareerStageData::IsStageUnlocked() const {
  const PlayerData* player = PlayerData::Instance();
  const int32_t level = player != nullptr ? player->userData.level() : 0;
  if (level < requiredLevel) return false;
  const CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return true;
  const auto chapter = career->FindChapter(chapterID);
  return !chapter || career->GetPlayerStars() >= chapter->GetThisSessionsRequiredStars();
}
