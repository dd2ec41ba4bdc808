#pragma once
// One prize a knockout collect popup shows: the item and how many.

#include <cstdint>

struct KnockoutCollectItemData {
  int32_t itemId = 0;
  int32_t itemQuantity = 0;
};
