#pragma once
// A two-line feedback message.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UIFeedbackMessageDoubleLine : public UIDynamic::UIDynamicPanel {
 public:
};
