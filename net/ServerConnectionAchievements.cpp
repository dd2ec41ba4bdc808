// The achievements ask the game server through the connection: a level
// reached and a level's reward claimed. The connection listens to their
// requests from its start to its end, through the feature hooks.

#include "config/records/Achievement.h"
#include "engine/Event.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"

namespace {

using F = net::FeatureServices;

F::AchievementRequests* Requests(const std::function<F::AchievementRequests*()>& hook) {
  return hook ? hook() : nullptr;
}

}  // namespace

void ServerConnection::Start() {
  UnsubscribeAchievementRequests();
  if (F::AchievementRequests* levelUp = Requests(F::achievementLevelUpRequests))
    achievementLevelUpToken_ =
        levelUp->Subscribe([this](const AchievementEventArgs& args) { OnAchievementLevelUpRequest(args); });
  if (F::AchievementRequests* reward = Requests(F::achievementRewardCollectRequests))
    achievementRewardToken_ =
        reward->Subscribe([this](const AchievementEventArgs& args) { OnAchievementLevelRewardCollectRequest(args); });
}

void ServerConnection::UnsubscribeAchievementRequests() {
  if (achievementLevelUpToken_ != 0)
    if (F::AchievementRequests* levelUp = Requests(F::achievementLevelUpRequests))
      levelUp->Unsubscribe(achievementLevelUpToken_);
  if (achievementRewardToken_ != 0)
    if (F::AchievementRequests* reward = Requests(F::achievementRewardCollectRequests))
      reward->Unsubscribe(achievementRewardToken_);
  achievementLevelUpToken_ = achievementRewardToken_ = 0;
}

void ServerConnection::OnAchievementLevelUpRequest(const AchievementEventArgs& args) {
  AchievementLevelUpRequest(args.achiLevelId);
}

void ServerConnection::OnAchievementLevelRewardCollectRequest(const AchievementEventArgs& args) {
  AchievementLevelRewardCollectRequest(args.achiLevelId);
}
