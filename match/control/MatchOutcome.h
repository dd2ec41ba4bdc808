#pragma once
// The summary of a finished match that missions and achievements read, and
// the empty stand for saved game data.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "controller/GameManager.h"
#include "core/gameevents/GameEventTriggerData.h"

class MatchOutcome {
 public:
  MatchOutcome(bool playerWon, int32_t tierId, GameManager::GameplayTypes gameplayMode, bool wasChallengeWithFriend,
               bool wasCareerMatch, int32_t playerScore, int32_t opponentScore, int32_t medalsWon, int32_t drawCount,
               int32_t playerBallId, bool playerIsWoman, int32_t playerTrailId, int32_t winnings);

  bool playerWon;
  int32_t tierId;
  GameManager::GameplayTypes gameplayMode;
  bool wasChallengeWithFriend;
  bool wasCareerMatch;
  int32_t playerScore;
  int32_t opponentScore;
  int32_t medalsWon;
  int32_t drawCount;
  int32_t playerBallId;
  bool playerIsWoman;
  int32_t playerTrailId;
  // Only a won match carries a prize.
  int32_t winnings;

  // The rarity of a trail item in the ball-customisation catalogue; none
  // while that catalogue does not know it.
  static inline std::function<std::optional<int32_t>(int32_t trailId)> trailRarity;
  // The category of a ball in the ball catalogue; none while it does not know it.
  static inline std::function<std::optional<int32_t>(int32_t ballId)> ballRarity;

  // The "match_end" event data. A ball or trail the catalogues do not know
  // is reported with rarity -1.
  RYGameEvents::GameEventTriggerData ToGameEventTriggerData() const;
  // The same without the rarities and the trail.
  std::map<std::string, RYGameEvents::GameEventValue> ToDataDictionary() const;
};

class GameData {
 public:
  static inline bool Loaded = false;
  static void Load() { Loaded = true; }
  static void Save() {}
  static void Reset() {}
};
