#pragma once
// Tells what a timed bag holds and when it opens.

#include <cstdint>
#include <string>

#include "ui/panels/UIScenePanel.h"

class UIInfoTimedBagsPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(const std::string& bagId, int32_t slot) { bag = bagId; timeBagItem = slot; UIScenePanel::OnShow(); }
  std::string bag;
  int32_t timeBagItem = -1;
};
