#pragma once
// Turns the loop-prize rows of a stage reward into the prizes a player of a
// level gets on the n-th collection of that stage.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/records/SpecialEventLoopPrizeConfigurationInformations.h"
#include "config/records/SpecialEventReward.h"

class SpecialEventLoopPrizeParser {
 public:
  // None when no row applies; an empty list when the row that applies names
  // only a prize id. Rows come from the configuration (none without one).
  static std::optional<std::vector<SpecialEventReward>> GetPrizeFromConfiguration(const std::string& rewardId,
                                                                                  int32_t attemptCounter,
                                                                                  int32_t playerLevel);
  static std::optional<std::vector<SpecialEventReward>> GetPrizeFromRows(
      const std::vector<SpecialEventLoopPrizeConfigurationInformations>& rows, int32_t attemptCounter,
      int32_t playerLevel);
  // The highest attempt any row of the reward covers; -1 without rows.
  static int32_t HighestAttempt(const std::string& rewardId);
};
