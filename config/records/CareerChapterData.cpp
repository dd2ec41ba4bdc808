/*
 * Counts the stars a chapter can give and decides how many it asks for. Both requirement getters
 * pass through Required, which drops the number to 0 under the new career logic or once a stage
 * has a star.
 */
#include "config/records/CareerChapterData.h"

#include "config/ConfigurationManager.h"

void CareerChapterData::Init() {
  // Adds to maxStars without clearing it: two multi stages give 6, and a second call would make it
  // 12.
  for (const auto& stage : stages)
    if (stage && stage->stageType == Rerora::CareerStageTypes::multi) maxStars += 3;
}

bool CareerChapterData::HasStarsInAtLeastOneStage() const {
  for (const auto& stage : stages)
    if (stage && stage->stars > 0) return true;
  return false;
}

int32_t CareerChapterData::Required(int32_t value) const {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if ((config != nullptr && config->HasNewCareerLogic()) || HasStarsInAtLeastOneStage()) return 0;
  return value;
}

int32_t CareerChapterData::GetRequiredStars() const { return Required(requiredStars); }
int32_t CareerChapterData::GetThisSessionsRequiredStars() const { return Required(thisSessionRequiredStars); }
