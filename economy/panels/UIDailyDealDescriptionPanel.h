#pragma once
// Describes one daily deal.

#include <cstdint>
#include <string>

#include "ui/panels/UIScenePanel.h"

class UIDailyDealDescriptionPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(const std::string& deal) { dealId = deal; UIScenePanel::OnShow(); }
  std::string dealId;
};
