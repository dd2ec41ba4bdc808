#pragma once
// Describes a currency pack of the shop.

#include <cstdint>
#include <string>

#include "ui/panels/UIScenePanel.h"

class UIShopCurrencyDescriptionPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(const std::string& packData) { data = packData; UIScenePanel::OnShow(); }
  std::string data;
};
