#pragma once
// What is new in this version.

#include <cstdint>
#include <string>

#include "ui/shell/UIDynamicPopup.h"

class WhatsNewPopup : public UIDynamic::UIDynamicPopup {
 public:
  void Setup(const std::string& newRules) { rules = newRules; }
  std::string rules;
};
