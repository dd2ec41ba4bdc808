#pragma once
// The achievements' notices to the rest of the game. So far only what the
// game controller subscribes to; the achievement list and its progress come
// with the missions area.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

class Achievement {
 public:
  struct AchiReward {
    int32_t amount = 0;
    bool isHardCurrency = false;
  };

  std::string id;
  // The games service's id of the achievement.
  std::string androidId;
  // Hidden achievements show no notice.
  bool hidden = false;
  int32_t level = 0;

  // As the configuration defines it.
  int32_t ID = 0;
  // The games service's id of each level; empty places have none.
  std::vector<std::optional<std::string>> AndroidID;
  // The name of the game event function that advances it; none for an unknown name.
  std::optional<std::string> ActionType;
  std::optional<std::string> ActionData;
  bool progressBar = false;
  std::optional<std::string> TagTitle;
  std::optional<std::string> TagDesc;
  std::vector<int32_t> LevelIds;
  std::vector<int32_t> LevelObjectives;
  std::vector<AchiReward> AchiRewards;
  int32_t UISortingOrder = 0;
  int32_t minClientVersion = 0;
  int32_t maxClientVersion = 0;
};

class AchievementsManager {
 public:
  struct AchievementEventArgs {
    const Achievement* achievement = nullptr;
    // The level the request is about.
    int32_t achiLevelId = 0;
  };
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
