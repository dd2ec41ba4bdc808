#pragma once
// Offers a guest the social sign-in.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIFakeLoginPanel : public UIScenePanel {
 public:
};
