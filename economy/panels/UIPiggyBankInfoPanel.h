#pragma once
// Explains the piggy bank.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UIPiggyBankInfoPanel : public UIDynamic::UIDynamicPanel {
 public:
};
