#pragma once
// Offers free currency; FromShop tells whether the shop opened it.

#include <cstdint>

#include "ui/shell/UIDynamicPopup.h"

class UIFreeCashPopup : public UIDynamic::UIDynamicPopup {
 public:
  static inline bool FromShop = false;
};
