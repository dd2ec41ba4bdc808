#pragma once
// Explains the balls.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UIInfoBalls : public UIDynamic::UIDynamicPanel {
 public:
};
