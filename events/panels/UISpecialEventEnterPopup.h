#pragma once
// Invites the player into a special event.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UISpecialEventEnterPopup : public UIScenePanel {
 public:
  // Closes at once, without its exit.
  void ForceClosing() { OnHide(); gameObject()->SetActive(false); }
};
