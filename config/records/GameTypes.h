#pragma once
// The kinds of play the configuration's sheets name: the match's game types,
// mini-games, the game controller's gameplays and rules, and the computer
// opponent's skill levels. The match controller, the game controller and the
// bots use them under their own names.

#include <cstdint>

namespace Rerora {

enum class GameType : int32_t { Targets = 0, PenaltyKicks = 1, MiniGame = 2 };

enum class MiniGameType : int32_t {
  TargetShoting = 0,
  Crossbar = 1,
  Goalkeeper = 2,
  BoxTakedown = 3,
  LuckyShot = 4,
  Trickshots = 5,
};
inline constexpr int32_t kMiniGameTypeCount = 6;

// GameManager::GameplayTypes and GameManager::GameplayRuleTypes.
enum class GameplayTypes : int32_t { None = -1, Practice = 0, TargetRace = 1, Penaltykick = 2, MiniGame = 3, Tutorial = 4 };
enum class GameplayRuleTypes : int32_t { None = -1, Turn = 0, Timed = 1 };

// Rerora::Rerora::AISkillLevel.
enum class AISkillLevel : int32_t { very_easy = 0, easy = 1, medium = 2, hard = 3, very_hard = 4, ultra_hard = 5 };

}  // namespace Rerora
