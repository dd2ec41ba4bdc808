#pragma once
// One prize of a prize set (coins, cash or a timed bag) and whether it has
// been collected.

#include <cstdint>
#include <string>

#include "protocol/player.pb.h"

class PrizeData {
 public:
  PrizeData() = default;
  PrizeData(int32_t prizeAmount, protocol::user_info_update::type_enum prizeType, int32_t bagId, int32_t iconId)
      : prizeAmount(prizeAmount), prizeType(prizeType), bagId(bagId), iconId(iconId) {}

  int32_t prizeAmount = 0;
  protocol::user_info_update::type_enum prizeType = protocol::user_info_update::Coins;
  int32_t bagId = 0;
  int32_t iconId = 0;
  bool collected = false;

  // "Amount=>2 prizeType=>TimedBag bagId=>3001 iconId=>4 collected=>False"
  std::string ToString() const {
    return "Amount=>" + std::to_string(prizeAmount) +
           " prizeType=>" + protocol::user_info_update::type_enum_Name(prizeType) + " bagId=>" +
           std::to_string(bagId) + " iconId=>" + std::to_string(iconId) + " collected=>" +
           (collected ? "True" : "False");
  }
};
