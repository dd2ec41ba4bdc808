#pragma once
// Tells what refusing targeted adverts means.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UITargetAdsNegativeFeedbackPanel : public UIDynamic::UIDynamicPanel {
 public:
};
