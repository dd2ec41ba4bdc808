#pragma once
// The texts the configuration gives one daily deal ("newShopDeal").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DailyDealConfigDataData {
  std::string ID;
  std::string TitleId;
  std::string TextId;
  // The crossed-out former prices.
  std::optional<std::vector<int32_t>> OldCost;
};
