#pragma once
// Presents the cup of a special event.

#include <cstdint>
#include <string>

#include "ui/panels/UIScenePanel.h"

class UISpecialEventCupPresentationPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(int32_t event, const std::string& badgeData) { eventID = event; ramData = badgeData; UIScenePanel::OnShow(); }
  void OnHide(bool isForced) { forcedHide = isForced; UIScenePanel::OnHide(); }
  int32_t eventID = -1;
  std::string ramData;
  bool forcedHide = false;
};
