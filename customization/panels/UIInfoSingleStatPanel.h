#pragma once
// Explains one skill.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UIInfoSingleStatPanel : public UIDynamic::UIDynamicPanel {
 public:
  void Setup(int32_t skill) { currSkill = skill; }
  int32_t currSkill = -1;
};
