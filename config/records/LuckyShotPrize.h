#pragma once
// A lucky-shot prize set as the configuration gives it: the daily free set
// or the premium one.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "config/records/PrizeData.h"

class LuckyShotPrize {
 public:
  enum class PrizeTagType : int32_t { DailyFree = 0, Premium = 1 };

  LuckyShotPrize(int32_t id, PrizeTagType prizeTag, std::vector<PrizeData> prizes)
      : id(id), prizeTag(prizeTag), prizes(std::move(prizes)) {}

  // Marks one prize won or not; an index outside the set changes nothing.
  void SetPrizeCollected(int32_t prizeIndex, bool val) {
    if (prizeIndex < 0 || static_cast<size_t>(prizeIndex) >= prizes.size()) return;
    prizes[static_cast<size_t>(prizeIndex)].collected = val;
  }
  // None outside the set (a set whose lists did not pair holds no prizes).
  std::optional<PrizeData> GetPrizeData(int32_t prizeIndex) const {
    if (prizeIndex < 0 || static_cast<size_t>(prizeIndex) >= prizes.size()) return std::nullopt;
    return prizes[static_cast<size_t>(prizeIndex)];
  }

  int32_t id = 0;
  PrizeTagType prizeTag = PrizeTagType::DailyFree;
  std::vector<PrizeData> prizes;
};
