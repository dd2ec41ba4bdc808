#pragma once
// The privacy policy.

#include <cstdint>

#include "ui/shell/UIDynamicPanel.h"

class UIPrivacyPolicyPanel : public UIDynamic::UIDynamicPanel {
 public:
};
