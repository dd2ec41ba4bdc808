#pragma once
// The VIP track of special events. So far only the passes the configuration
// defines; buying and using them comes with the special events area.

#include <cstdint>
#include <string>

class VipTournamentHandler {
 public:
  struct VipPassData {
    std::string vipId;
    std::string purchase_id;
    int32_t vipProduct = 0;
    int32_t vipConsumableProduct = 0;
    std::string descriptionId;
    std::string group;
  };
};
