#pragma once
// What a pack product contains: contained product id to amount, in column order.

#include <cstdint>
#include <string>

#include "core/OrderedMap.h"

class ProductExtraData {
 public:
  std::string ID;
  int32_t NumberOfProducts = 0;
  OrderedMap<std::string, int32_t> ExtraProducts;
};
