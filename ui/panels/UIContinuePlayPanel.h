#pragma once
// Offers to continue a lost run.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UIContinuePlayPanel : public UIDynamic::UIDynamicPanel {
 public:
  void SetupLoseReason(int32_t reason) { loseReason = reason; }
  int32_t loseReason = -1;
};
