#pragma once
// One stage of the career map, as the configuration describes it. The career
// area reads its gameplay text and plays it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/records/GameTypes.h"
#include "config/records/MiniGameData.h"
#include "engine/math/Vector3.h"

namespace Rerora {
enum class CareerStageTypes : int32_t { single = 0, multi = 1 };
enum class CareerPrizeTypes : int32_t { none = 0, link = 1, final = 2 };
}  // namespace Rerora

class CareerStageData {
 public:
  CareerStageData(int32_t stageId, int32_t chapterId, int32_t idx, int32_t progressiveIdx, engine::Vector3 localPos,
                  engine::Vector3 scale, std::string stage, std::optional<std::string> customTitle,
                  Rerora::CareerStageTypes type, int32_t fee, int32_t reward, Rerora::CareerPrizeTypes prizeType,
                  std::string specPrizeId, int32_t specPrizeAmount, int32_t reqLevel, float friendLabeAngle,
                  float friendLabelDistance, bool friendLabelOpenUp);
  // A stage taken from an alternative, placed at this chapter position.
  CareerStageData(const CareerStageData& alternativeStage, int32_t chapterId, int32_t idx, int32_t progressiveIdx);

  // A tier's entry fee and its prize after tax; bound where the tiers are read.
  struct TierFees {
    int32_t entryFee = 0;
    int32_t prize = 0;
  };
  static inline std::function<std::optional<TierFees>(int32_t tierId)> tierFees;

  // A stage's own fee, else a tier stage's tier's (a tier stage without its
  // own fee would otherwise be free and pay nothing).
  int32_t entryFee() const;
  bool AlreadyPlayed() const { return stars >= 0; }
  // Under the new career logic the rank track pays instead of the links: only
  // a stage's final prize is left.
  Rerora::CareerPrizeTypes GetPrizeType() const;
  bool IsCompleted() const { return false; }
  // The player's level and the chapter's medals allow it. Defined by the
  // career, which holds the medals (career/core/CareerStageUnlock.cpp).
  bool IsStageUnlocked() const;
  int32_t winPrize() const;

  // One score threshold per medal, in the order bronze, silver, gold.
  void ParseStarsConfiguration(const std::vector<int32_t>& scoresList);
  // Reads `gameplayConfigJson`: a tier stage's tier, or a mini-game stage's
  // set-up and retry. A tier number that cannot be read leaves the stage
  // without a tier (-1), which no card plays.
  void parseGameplayConfiguration();
  bool HasTier() const { return multiPlayerTierId >= 0; }

  int32_t ID = 0;
  int32_t chapterID = 0;
  int32_t stageIndexOfChapter = 0;
  int32_t numIdx = 0;
  engine::Vector3 position{};
  engine::Vector3 scale{};
  std::string stageName;
  std::optional<std::string> customTitleId;
  Rerora::CareerStageTypes stageType = Rerora::CareerStageTypes::single;
  int32_t internalFee = 0;
  int32_t internalPrize = 0;
  Rerora::CareerPrizeTypes specialPrizeType = Rerora::CareerPrizeTypes::none;
  std::string specialPrizeID;
  int32_t specialPrizeAmount = 0;
  int32_t requiredLevel = 0;
  float friendLabeAngle = 0;
  float friendLabelDistance = 1.0f;
  std::string infoImageId = "none";
  std::string infoTitleId = "none";
  std::string infoDescrId = "none";
  std::vector<int32_t> StarsDataList;
  std::optional<std::string> gameplayConfigJson = std::string();
  std::string starsConfigJson;
  int32_t multiPlayerTierId = -1;
  // A mini-game stage's set-up, and what a bought retry restores and costs.
  Rerora::MiniGameData minigameData;
  float tryAgainValue = 0;
  float tryAgainCost = 0;
  Rerora::AISkillLevel AiSkillLevel = Rerora::AISkillLevel::medium;
  // The best medals the player holds at the stage (set only when a win is
  // recorded) and those of the last match played there, which a weaker
  // replay may lower without touching the record.
  int32_t stars = -1;
  int32_t starsWon = 0;
  int32_t fromClientVersion = 0;
  int32_t toClientVersion = 2147483647;
 private:
  // The mini-game text (CareerStageGameplay.cpp).
  void ParseMiniGameConfiguration();
};
