#pragma once
// One entry of the gift inbox: a received gift or a friend's request, and
// what accepting it does.

#include <cstdint>
#include <string>

#include "social/friends/GiftsManager.h"

struct UIGiftData {
  enum class GiftType : int32_t { FREE = 0, GIFT_TO_ACCEPT = 1, GIFT_TO_ACCEPT_AND_RETURN = 2, GIFT_TO_SEND = 3 };
  GiftData giftData;
  GiftType giftType = GiftType::FREE;

  // Types 0 to 2 bring coins; a request brings none.
  bool BringsCoins() const { return giftType != GiftType::GIFT_TO_SEND; }
  static const char* TypeName(GiftType type);
  std::string ToString() const;
};
