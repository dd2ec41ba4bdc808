#pragma once
// The progress page of the running special event.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UISpecialEventProgressPage : public UIScenePanel {
 public:
  void Signal_OnHide() { OnHide(); }
};
