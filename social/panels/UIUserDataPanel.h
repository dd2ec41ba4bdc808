#pragma once
// Another player's data: their user id, or the opponent's when empty.

#include <cstdint>
#include <string>

#include "ui/panels/UIScenePanel.h"

class UIUserDataPanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(const std::string& user, bool hideNumber, bool forceSameClub, bool hidePerks) {
    userId = user;
    hideNumbers = hideNumber;
    forceIsInSameClub = forceSameClub;
    hidePerksInfo = hidePerks;
    UIScenePanel::OnShow();
  }
  void Signal_OnClose(bool isForced) { forcedClose = isForced; OnHide(); }
  std::string userId;
  bool hideNumbers = false;
  bool forceIsInSameClub = false;
  bool hidePerksInfo = false;
  bool forcedClose = false;
};
