#pragma once
// What every popup showing a bought VIP pass takes: the items the pass granted.

#include <vector>

#include "protocol/MessagesFwd.h"

class IVipPassBoughtPopup {
 public:
  virtual ~IVipPassBoughtPopup() = default;
  virtual void Setup(const std::vector<protocol::item_won>& items) = 0;
};
