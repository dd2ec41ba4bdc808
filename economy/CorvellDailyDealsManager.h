#pragma once
// The daily deals. So far only the texts the configuration gives each deal;
// the deals themselves come with the daily-deals area.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CorvellDailyDealsManager {
 public:
  struct DailyDealConfigDataData {
    std::string ID;
    std::string TitleId;
    std::string TextId;
    // The crossed-out former prices.
    std::optional<std::vector<int32_t>> OldCost;
  };
};
