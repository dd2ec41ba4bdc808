#include "missions/AchievementsManager.h"

#include "engine/Engine.h"

AchievementsManager& AchievementsManager::Instance() {
  static AchievementsManager manager;
  static const bool registered = (engine::OnEngineReset([] {
                                    manager.OnUpdateInterface.Clear();
                                    manager.OnAchievementLeveledUp.Clear();
                                    manager.OnAchievementUnlock.Clear();
                                    manager.OnAchievementProgress.Clear();
                                  }),
                                  true);
  (void)registered;
  return manager;
}
