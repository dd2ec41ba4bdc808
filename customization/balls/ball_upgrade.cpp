/*
 * Posts one event with the upgrade counts of the three ball categories, read from the balls
 * manager when called, so it carries totals and not single purchases.
 */
#include "customization/balls/ball_upgrade.h"

#include "core/gameevents/GameEventsSystem.h"
#include "customization/BallsManager.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::ball_upgrade, RYGameEvents::AchievementFunction);

namespace RYGameEvents {

bool ball_upgrade::ThrowEventsForBackwardCompatibility() {
  const BallsManager* balls = BallsManager::Get();
  // False means nothing was posted, because the counts cannot be read yet.
  if (balls == nullptr || !balls->IsInitialized()) return false;
  using Category = BallJsonData::BallCategory;
  GameEventTriggerData data;
  // No single ball stands behind these totals, so the id is 0.
  data.AddData("ballId", int32_t{0});
  data.AddData("commonBallUpgradeCount", balls->GetBallUpgradeCountByCategory(Category::common));
  data.AddData("premiumBallUpgradeCount", balls->GetBallUpgradeCountByCategory(Category::premium));
  data.AddData("vipBallUpgradeCount", balls->GetBallUpgradeCountByCategory(Category::vip));
  GameEventsSystem::TriggerGameEvent<ball_upgrade>(data);
  return true;
}

}  // namespace RYGameEvents
