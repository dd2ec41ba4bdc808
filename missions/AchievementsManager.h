#pragma once
// The achievements' notices to the rest of the game. So far only what the
// game controller subscribes to; the achievement list and its progress come
// with the missions area.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/records/Achievement.h"
#include "engine/Event.h"

class AchievementsManager {
 public:
  using AchievementEventArgs = ::AchievementEventArgs;
  struct AchievementProgressArgs {
    const Achievement* achievement = nullptr;
    std::string androidId;
    float progress = 0;
    std::function<void(bool)> callback;
  };

  // The single manager; its listeners are dropped when the engine is torn down.
  static AchievementsManager& Instance();

  // Takes the configured achievements for this client version; their
  // progress comes with the missions area, so for now they are only kept.
  void Initialize(int32_t clientVersion, std::vector<Achievement> achievements);
  const std::vector<Achievement>& achievements() const { return achievements_; }
  int32_t clientVersion() const { return clientVersion_; }
  int32_t initializeCount() const { return initializeCount_; }

  engine::Event<> OnUpdateInterface;
  engine::Event<const AchievementEventArgs&> OnAchievementLeveledUp;
  engine::Event<const AchievementProgressArgs&> OnAchievementUnlock;
  engine::Event<const AchievementProgressArgs&> OnAchievementProgress;
  // A level was reached or its reward claimed: the game server is asked (the connection listens).
  engine::Event<const AchievementEventArgs&> OnAchievementLevelUpRequest;
  engine::Event<const AchievementEventArgs&> OnAchievementRewardCollectRequest;

 private:
  std::vector<Achievement> achievements_;
  int32_t clientVersion_ = 0;
  int32_t initializeCount_ = 0;
};
