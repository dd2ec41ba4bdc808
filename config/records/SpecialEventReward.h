#pragma once
// One prize a special-event stage gives: coins, cash, a card of a kind or an
// extra item, as the loop-prize rows of the configuration describe it.

#include <cstdint>
#include <string>

class SpecialEventReward {
 public:
  enum class Type : int32_t { Common = 0, Premium = 1, Vip = 2, Coins = 3, RandomCard = 4, ExtraItem = 5, Cash = 6 };

  static constexpr int32_t kCoinsId = 8000;
  static constexpr int32_t kCashId = 8001;

  SpecialEventReward() = default;
  SpecialEventReward(Type type_, std::string infoTextId_, int32_t quantity_, int32_t id_)
      : type(type_), quantity(quantity_), id(id_), infoTextId(std::move(infoTextId_)) {}
  virtual ~SpecialEventReward() = default;

  // The info text is not part of what a reward is.
  bool Equals(const SpecialEventReward& other) const {
    return type == other.type && quantity == other.quantity && id == other.id;
  }
  std::string ToString() const;
  static std::string TypeName(Type type);

  Type type = Type::Common;
  int32_t quantity = 0;
  int32_t id = 0;
  std::string infoTextId;
};
