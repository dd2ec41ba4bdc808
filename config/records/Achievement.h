#pragma once
// An achievement as the configuration defines it, and what a request about one
// of its levels carries (the connection sends those to the game server).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// A level of an achievement reached or its reward claimed.
struct AchievementEventArgs {
  const Achievement* achievement = nullptr;
  // The level the request is about.
  int32_t achiLevelId = 0;
};
