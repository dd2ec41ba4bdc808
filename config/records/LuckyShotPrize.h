#pragma once
// A lucky-shot prize set as the configuration gives it: the daily free set
// or the premium one.

#include <cstdint>
#include <utility>
#include <vector>

#include "config/records/PrizeData.h"

class LuckyShotPrize {
 public:
  enum class PrizeTagType : int32_t { DailyFree = 0, Premium = 1 };

  LuckyShotPrize(int32_t id, PrizeTagType prizeTag, std::vector<PrizeData> prizes)
      : id(id), prizeTag(prizeTag), prizes(std::move(prizes)) {}

  int32_t id = 0;
  PrizeTagType prizeTag = PrizeTagType::DailyFree;
  std::vector<PrizeData> prizes;
};
