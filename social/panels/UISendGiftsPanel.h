#pragma once
// Sends gifts to friends.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UISendGiftsPanel : public UIDynamic::UIDynamicPanel {
 public:
};
