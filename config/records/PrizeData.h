#pragma once
// One prize of a prize set (coins, cash or a timed bag) and whether it has
// been collected.

#include <cstdint>
#include <string>

// The prize type's values and names come with protocol/player.pb.h, which only
// the sources that pick or print a type need.
namespace protocol {
enum user_info_update_type_enum : int;
}

class PrizeData {
 public:
  // Coins, nothing collected.
  PrizeData();
  PrizeData(int32_t prizeAmount, protocol::user_info_update_type_enum prizeType, int32_t bagId, int32_t iconId)
      : prizeAmount(prizeAmount), prizeType(prizeType), bagId(bagId), iconId(iconId) {}

  int32_t prizeAmount = 0;
  protocol::user_info_update_type_enum prizeType;
  int32_t bagId = 0;
  int32_t iconId = 0;
  bool collected = false;

  // "Amount=>2 prizeType=>TimedBag bagId=>3001 iconId=>4 collected=>False"
  std::string ToString() const;
};
