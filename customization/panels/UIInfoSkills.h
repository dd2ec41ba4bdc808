#pragma once
// Explains the skills.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UIInfoSkills : public UIDynamic::UIDynamicPanel {
 public:
  void Setup(bool tutorial) { isTutorial = tutorial; }
  bool isTutorial = false;
};
