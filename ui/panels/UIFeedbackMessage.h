#pragma once
// A one-line feedback message.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UIFeedbackMessage : public UIDynamic::UIDynamicPanel {
 public:
};
