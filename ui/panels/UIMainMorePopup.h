#pragma once
// The main page's more menu.

#include <cstdint>

#include "ui/shell/UIDynamicPopup.h"

class UIMainMorePopup : public UIDynamic::UIDynamicPopup {
 public:
};
