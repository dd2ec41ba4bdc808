#pragma once
// One season of the pass and one row of its rank table, as the configuration
// gives them. Ranks count from 0 in table order; a row's points are the
// cumulative total that completes that rank.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/OrderedMap.h"

namespace RYSeasonPass {

struct SeasonProgressionConfigData {
  std::string rankConfigurationId;
  int32_t rank = 0;
  int32_t points = 0;
  int32_t freePrizeId = 0;
  int32_t freePrizeAmount = 0;
  std::string freeExclusiveTag;
  int32_t premiumPrizeId = 0;
  int32_t premiumPrizeAmount = 0;
  int32_t premiumPrize2Id = 0;
  int32_t premiumPrize2Amount = 0;
  bool premiumPrize2IsSilent = false;
  std::string premiumExclusiveTag;
  bool freePrizeInteresting = false;
  bool premiumPrizeInteresting = false;
  bool isMaxRank = false;
  int32_t skipCost = 100;
};

using RankTable = OrderedMap<int32_t, SeasonProgressionConfigData>;

struct SeasonConfigData {
  std::string ID;
  // Empty until the season is first needed.
  RankTable progression;
  std::string PassPurchase;
  int32_t LevelLock = 3;
  std::string Package;
  std::string SeasonRankConfigurationId;
  std::optional<std::vector<int32_t>> IncentivePassTriggers;
  std::optional<std::vector<std::string>> IncentivePassTags;
  std::string teaserNotificationHoursBefore;
  std::string teaserNotificationLocalizationId;
  int32_t teaserRandomDelay = 10800;
  std::string startNotificationHour;
  std::string startNotificationLocalizationId;
  int32_t startRandomDelay = 10800;
  std::string reminderNotificationHour;
  std::string reminderNotificationDayOfWeek;
  int32_t reminderNotificationMinTier = 0;
  int32_t reminderNotificationMaxTier = 0;
  std::string reminderNotificationLocalizationId;
  int32_t reminderRandomDelay = 10800;
};

}  // namespace RYSeasonPass
