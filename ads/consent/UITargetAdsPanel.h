#pragma once
// Asks for the targeted-adverts consent, or its revocation.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UITargetAdsPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(bool revoking) { isRevokingConsent = revoking; UIScenePanel::OnShow(); }
  bool isRevokingConsent = false;
};
