#pragma once
// The friends invite panel; the origin names the screen that opened it.

#include <cstdint>
#include <string>

#include "ui/panels/UIScenePanel.h"

class UIFriendsInvitePanel : public UIScenePanel {
 public:
  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(const std::string& fromOrigin) { origin = fromOrigin; UIScenePanel::OnShow(); }
  std::string origin;
};
