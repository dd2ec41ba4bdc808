/*
 * Derives the number of upgrades of each stat from its present level and posts them, with their
 * sum, as one event. It needs no purchase history, but works only once the skills are there;
 * before that it answers false and posts nothing.
 */
#include "customization/balls/stat_upgrade.h"

#include "core/gameevents/GameEventsSystem.h"
#include "customization/SkillsManager.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::stat_upgrade, RYGameEvents::AchievementFunction);

namespace RYGameEvents {

bool stat_upgrade::ThrowEventsForBackwardCompatibility() {
  using Rerora::SkillTypes;
  Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
  // The skills arrive with the session: until then there is nothing to count.
  if (skills.GetSkillByType(SkillTypes::POWER) == nullptr) return false;
  // Level 1 counts as no upgrade, so level 4 gives 3. A missing skill adds 0 and does not stop the
  // event.
  const auto upgrades = [&skills](SkillTypes type) {
    const Rerora::Skill* skill = skills.GetSkillByType(type);
    return skill != nullptr ? skill->Level - 1 : 0;
  };
  const int32_t power = upgrades(SkillTypes::POWER), accuracy = upgrades(SkillTypes::ACCURACY),
                curve = upgrades(SkillTypes::CURVE), gloves = upgrades(SkillTypes::GLOVES);
  GameEventTriggerData data;
  data.AddData("powerUpgradeCount", power);
  data.AddData("accuracyUpgradeCount", accuracy);
  data.AddData("curveUpgradeCount", curve);
  data.AddData("glovesUpgradeCount", gloves);
  data.AddData("totalStatUpgradeCount", power + accuracy + curve + gloves);
  GameEventsSystem::TriggerGameEvent<stat_upgrade>(data);
  return true;
}

}  // namespace RYGameEvents
