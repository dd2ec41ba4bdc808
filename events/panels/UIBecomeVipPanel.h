#pragma once
// Offers the VIP subscription.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIBecomeVipPanel : public UIScenePanel {
 public:
  // Closes the panel itself.
  void OnHide() override { UIScenePanel::OnHide(); gameObject()->SetActive(false); }
};
