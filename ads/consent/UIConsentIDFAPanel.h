#pragma once
// Explains the advertising-identifier request.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIConsentIDFAPanel : public UIScenePanel {
 public:
};
