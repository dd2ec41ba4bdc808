#pragma once
// The look-alike of the login page over the connection screen, offered once
// to a guest at the configured session count. The guest session is already
// open, so "guest" only goes back to the connection panel.

#include <string>

#include "login/LoginScreenContent.h"
#include "ui/panels/UIScenePanel.h"

class UIFakeLoginPanel : public UIScenePanel {
 public:
  static inline bool forceHideAll = false;

  LoginScreenContent content;

  void OnShow() override;
  void OnBtFacebookLoginRelease();
  void OnBtAppleLoginRelease();
  void OnBtGuestLoginRelease();
  void GoToPageInternal(const std::string& pageName) { content.GoToPageInternal(pageName); }

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};
