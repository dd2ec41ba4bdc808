#pragma once
// The prize wheel panel.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIWheelPanel : public UIScenePanel {
 public:
};
