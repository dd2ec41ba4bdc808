#pragma once
// The numbers that make a computer opponent look like a real player: a level
// near the player's, its ball's and stats' levels, and the profile shown when
// the player opens the opponent after the match. Every draw comes from the
// engine's shared generator, not the match's seeded one.

#include <cstdint>
#include <string>

#include "match/control/Rerora.h"
#include "protocol/player.pb.h"

namespace Rerora {
struct TierData;
}

namespace rerora {

struct BotRequiredInformations {
  std::string botName;
  int32_t botLevel = 0;
  ::Rerora::Rerora::AISkillLevel botDifficulty = ::Rerora::Rerora::AISkillLevel::medium;
  std::string botId;
  std::string botCountryCode;
  int32_t botLastMatchScore = 0;
  int32_t ballId = 5000;
};

// A plain record of a bot.
struct BotData {
  BotData(std::string name, int32_t level, const std::string& difficulty)
      : Name(std::move(name)), Level(level), AiSkillLevel(::Rerora::Rerora::AISkillLevelFromName(difficulty)) {}
  std::string Name;
  int32_t Level = 0;
  ::Rerora::Rerora::AISkillLevel AiSkillLevel = ::Rerora::Rerora::AISkillLevel::medium;
  std::string ToString() const;
};

class BotProfileCreator {
 public:
  // GameManager::GameplayTypes and ServerConnection::EndGameStatus by value.
  enum class EndGameStatus : int32_t { Winner = 0, Looser = 1, Draw = 2 };
  static constexpr int32_t kPenaltykick = 2;
  static constexpr int32_t kTargetRace = 1;

  // Enables the reward page's opponent-profile button; the configuration may replace it.
  static inline bool enableOpponentProfile = true;
  // The last ball level drawn: carried from the match start to the profile.
  static inline int32_t cachedBallLevel = 1;

  static int32_t GetRandomBotLevel(int32_t minimumLevel);
  static protocol::user_data GenerateFakeUserData(const BotRequiredInformations& botInformations,
                                                  int32_t gameplayType, EndGameStatus endGameStatus,
                                                  const ::Rerora::TierData& tier);
  static protocol::user_data ModifyFakeUserData(protocol::user_data botFakeUserData,
                                                const BotRequiredInformations& botInformations, int32_t gameplayType,
                                                EndGameStatus endGameStatus, const ::Rerora::TierData& tier);
  static int32_t GenerateBallLevel(int32_t botLevel, int32_t ballId, const std::string& botSkillLevel);
  static int32_t GenerateStatLevel(int32_t botLevel, const std::string& botSkillLevel);
  static int32_t GetDayThresholdByLevel(int32_t botLevel);
  static int32_t DeterminProbability(int32_t botLevel, int32_t botDifficulty, int32_t taskDifficulty);
  static float GenerateFermiDistributionValue(float value, float thresholdValue, float spread);

  // ---- parts of a new profile ----
  static void GenerateFakeUserGameStats(protocol::user_data& data, int32_t levelGap, int32_t winPercentage,
                                        bool botWon);
  static void GenerateFakeUserBestShotData(protocol::user_data& data, const BotRequiredInformations& info,
                                           int32_t gameplayType, bool botWon);
  static void GenerateFakeUserCareerData(protocol::user_data& data, int32_t botLevel);
  static void GenerateFakeUserAchievmentsData(protocol::user_data& data, int32_t botLevel);
  static void GenerateFakeUserRankRecord(protocol::user_data& data, int32_t botLevel);
  static void GenerateFakeUserTotalWinnings(protocol::user_data& data, int32_t levelGap, bool botWon,
                                            const ::Rerora::TierData& tier);

 private:
  // "a-b" as a draw R(a, b); none for a text that is not two decimal integers.
  static bool DrawFromRange(const std::optional<std::string>& range, int32_t& value);
  static void AddCupsAndBadges(protocol::user_data& data, int32_t botLevel, int32_t difficulty);
};

}  // namespace rerora
