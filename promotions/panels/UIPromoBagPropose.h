#pragma once
// Proposes a promotion bag; the category is class-wide, set before it shows.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIPromoBagPropose : public UIScenePanel {
 public:
  static inline int32_t bagCategory = 0;
};
