#pragma once
// What a pack product contains: contained product id to amount, in column order.

#include <cstdint>
#include <memory>
#include <string>

#include "core/OrderedMap.h"

class ProductExtraData {
 public:
  std::string ID;
  int32_t NumberOfProducts = 0;
  OrderedMap<std::string, int32_t> ExtraProducts;

  // Creates `clone` when null; the items are copied with the record.
  void Clone(std::shared_ptr<ProductExtraData>& clone) const {
    if (!clone) clone = std::make_shared<ProductExtraData>();
    clone->ID = ID;
    clone->NumberOfProducts = NumberOfProducts;
    clone->ExtraProducts = ExtraProducts;
  }
};
