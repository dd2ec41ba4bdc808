#pragma once
// The price of an item: an amount and its currency.

#include <cstdint>
#include <string>
#include <utility>

class CostData {
 public:
  enum class CurrencyType : int32_t { SoftCurrency = 0, HardCurrency = 1, Matrix = 2 };

  CostData(int32_t cost_, std::string currency_) : cost(cost_), currency(std::move(currency_)) {}

  // Coins are soft, cash hard; any other text is a real-money tier of the price matrix.
  CurrencyType currencyType() const {
    if (currency == "coins") return CurrencyType::SoftCurrency;
    if (currency == "cash") return CurrencyType::HardCurrency;
    return CurrencyType::Matrix;
  }

  int32_t cost = 0;
  // "coins", "cash" or a tier of the price matrix.
  std::string currency;
};
