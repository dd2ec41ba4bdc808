#pragma once
// One VIP pass of special events as the configuration defines it ("vipPassList").

#include <cstdint>
#include <string>

struct VipPassData {
  std::string vipId;
  std::string purchase_id;
  int32_t vipProduct = 0;
  int32_t vipConsumableProduct = 0;
  std::string descriptionId;
  std::string group;
};
