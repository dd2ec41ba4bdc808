#pragma once
// A product id that stands for a random card of a kind and rarity in prize
// and deal displays.

#include <cstdint>

class FakeProductData {
 public:
  enum class FakeProductType : int32_t { ball = 0, skill = 1, item = 2 };
  enum class FakeProductFilter : int32_t { none = 0, vip = 1, premium = 2, common = 3 };

  int32_t id = 0;
  FakeProductType type = FakeProductType::item;
  FakeProductFilter filter = FakeProductFilter::none;
};
