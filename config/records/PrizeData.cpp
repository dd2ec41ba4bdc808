/*
 * Gives a default prize the Coins type and writes a prize as one line, with the type under its
 * protocol name.
 */
#include "config/records/PrizeData.h"

#include "protocol/player.pb.h"

PrizeData::PrizeData() : prizeType(protocol::user_info_update::Coins) {}

std::string PrizeData::ToString() const {
  return "Amount=>" + std::to_string(prizeAmount) + " prizeType=>" + protocol::user_info_update::type_enum_Name(prizeType) +
         " bagId=>" + std::to_string(bagId) + " iconId=>" + std::to_string(iconId) + " collected=>" +
         (collected ? "True" : "False");
}
