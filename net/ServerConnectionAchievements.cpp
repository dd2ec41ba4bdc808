// The achievements manager asks the game server through the connection: a
// level reached and a level's reward claimed.

#include "missions/AchievementsManager.h"
#include "net/ServerConnection.h"

void ServerConnection::Start() {
  AchievementsManager& achievements = AchievementsManager::Instance();
  UnsubscribeAchievementRequests();
  achievementLevelUpToken_ = achievements.OnAchievementLevelUpRequest.Subscribe(
      [this](const AchievementsManager::AchievementEventArgs& args) { OnAchievementLevelUpRequest(args); });
  achievementRewardToken_ = achievements.OnAchievementRewardCollectRequest.Subscribe(
      [this](const AchievementsManager::AchievementEventArgs& args) { OnAchievementLevelRewardCollectRequest(args); });
}

void ServerConnection::UnsubscribeAchievementRequests() {
  AchievementsManager& achievements = AchievementsManager::Instance();
  if (achievementLevelUpToken_ != 0) achievements.OnAchievementLevelUpRequest.Unsubscribe(achievementLevelUpToken_);
  if (achievementRewardToken_ != 0) {
    achievements.OnAchievementRewardCollectRequest.Unsubscribe(achievementRewardToken_);
  }
  achievementLevelUpToken_ = achievementRewardToken_ = 0;
}

void ServerConnection::OnAchievementLevelUpRequest(const AchievementsManager::AchievementEventArgs& args) {
  AchievementLevelUpRequest(args.achiLevelId);
}

void ServerConnection::OnAchievementLevelRewardCollectRequest(const AchievementsManager::AchievementEventArgs& args) {
  AchievementLevelRewardCollectRequest(args.achiLevelId);
}
