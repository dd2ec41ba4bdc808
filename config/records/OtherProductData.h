#pragma once
// A product with one price per currency (ball and stat upgrades and the like).

#include <cstdint>
#include <string>
#include <vector>

class OtherProductData {
 public:
  int32_t id = 0;
  std::string type;
  int32_t productId = 0;
  // Parallel lists: the price in each currency.
  std::vector<int32_t> priceList;
  std::vector<std::string> currencyList;
};
