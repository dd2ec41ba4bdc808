#pragma once
// Refills the career lives.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UICareerRefillPanel : public UIDynamic::UIDynamicPanel {
 public:
  bool CanShowVideoAds = false;
};
