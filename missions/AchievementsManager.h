#pragma once
// The achievements' notices to the rest of the game. So far only what the
// game controller subscribes to; the achievement list and its progress come
// with the missions area.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Event.h"

class Achievement {
 public:
  std::string id;
  // The games service's id of the achievement.
  std::string androidId;
  // Hidden achievements show no notice.
  bool hidden = false;
  int32_t level = 0;
};

class AchievementsManager {
 public:
  struct AchievementEventArgs {
    const Achievement* achievement = nullptr;
  };
  struct AchievementProgressArgs {
    const Achievement* achievement = nullptr;
    std::string androidId;
    float progress = 0;
    std::function<void(bool)> callback;
  };

  // The single manager; its listeners are dropped when the engine is torn down.
  static AchievementsManager& Instance();

  engine::Event<> OnUpdateInterface;
  engine::Event<const AchievementEventArgs&> OnAchievementLeveledUp;
  engine::Event<const AchievementProgressArgs&> OnAchievementUnlock;
  engine::Event<const AchievementProgressArgs&> OnAchievementProgress;
};
