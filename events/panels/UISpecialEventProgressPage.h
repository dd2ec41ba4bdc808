#pragma once
// The progress page of the running special event: for now a page the entry
// opens and the player leaves again; its panel of lives and stages waits.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UISpecialEventProgressPage : public UIScenePanel {
 public:
  const engine::MessageTable& Messages() const override;
  void Signal_OnHide() { OnHide(); }
  // Back to the main page.
  void Signal_OnBackRelease();
};
