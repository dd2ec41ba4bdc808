#pragma once
// Chooses the game's language.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UILanguagePanel : public UIDynamic::UIDynamicPanel {
 public:
};
