#pragma once
// The full-screen waiting indicator.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UIWaitingPanel : public UIDynamic::UIDynamicPanel {
 public:
};
