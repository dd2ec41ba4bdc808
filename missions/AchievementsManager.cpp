#include "missions/AchievementsManager.h"

#include "engine/Engine.h"

AchievementsManager& AchievementsManager::Instance() {
  static AchievementsManager manager;
  static const bool registered = (engine::OnEngineReset([] {
                                    manager.OnUpdateInterface.Clear();
                                    manager.OnAchievementLeveledUp.Clear();
                                    manager.OnAchievementUnlock.Clear();
                                    manager.OnAchievementProgress.Clear();
                                    manager.OnAchievementLevelUpRequest.Clear();
                                    manager.OnAchievementRewardCollectRequest.Clear();
                                    manager.achievements_.clear();
                                    manager.clientVersion_ = 0;
                                    manager.initializeCount_ = 0;
                                  }),
                                  true);
  (void)registered;
  return manager;
}

void AchievementsManager::Initialize(int32_t clientVersion, std::vector<Achievement> achievements) {
  clientVersion_ = clientVersion;
  achievements_ = std::move(achievements);
  ++initializeCount_;
}
