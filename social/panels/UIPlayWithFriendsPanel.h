#pragma once
// The play-with-friends panel.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIPlayWithFriendsPanel : public UIScenePanel {
 public:
};
