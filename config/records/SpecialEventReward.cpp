/*
 * Builds a reward's short text from its kind, quantity and id; a kind outside the enum appears as
 * its number.
 */
#include "config/records/SpecialEventReward.h"

std::string SpecialEventReward::TypeName(Type type) {
  switch (type) {
    case Type::Common: return "Common";
    case Type::Premium: return "Premium";
    case Type::Vip: return "Vip";
    case Type::Coins: return "Coins";
    case Type::RandomCard: return "RandomCard";
    case Type::ExtraItem: return "ExtraItem";
    case Type::Cash: return "Cash";
  }
  return std::to_string(static_cast<int32_t>(type));
}

std::string SpecialEventReward::ToString() const {
  std::string text = TypeName(type);
  // Quantities below 2 are left out: "Vip 3 id:7" against "Vip id:7".
  if (quantity >= 2) text += " " + std::to_string(quantity);
  return text + " id:" + std::to_string(id);
}
