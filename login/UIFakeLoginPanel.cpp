/*
 * Checks each press with the shared login content, then starts a social login or returns to the
 * connection panel. Leaving for another page takes two stages: the content runs the leave, and
 * Update changes page once it has finished.
 */
#include "login/UIFakeLoginPanel.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace {
// The flag is static and would outlive an engine reset, so a callback clears it. The comma
// expression registers that callback during static initialisation.
const bool kReset = (engine::OnEngineReset([] { UIFakeLoginPanel::forceHideAll = false; }), true);
}  // namespace

void UIFakeLoginPanel::OnShow() {
  UIScenePanel::OnShow();
  content.Show(forceHideAll);
}

void UIFakeLoginPanel::OnBtFacebookLoginRelease() {
  if (!content.AcceptsPress()) return;
  LoginScreenContent::Click();
  content.LoginWithFacebook();
}

void UIFakeLoginPanel::OnBtAppleLoginRelease() {
  if (!content.AcceptsPress()) return;
  LoginScreenContent::Click();
  content.LoginWithApple();
}

void UIFakeLoginPanel::OnBtGuestLoginRelease() {
  if (!content.AcceptsPress()) return;
  LoginScreenContent::Click();
  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::FakeLogin, false, false);
}

void UIFakeLoginPanel::Update() {
  const std::string page = content.TakeFinishedLeave();
  // An empty name means no leave has finished, which is the case on most frames. Otherwise the new
  // page is requested first and this panel removed after it.
  if (page.empty()) return;
  UIManager::GoToPage(page);
  UIRoot::RemoveFakeLoginPanel();
}

void UIFakeLoginPanel::Fields(engine::FieldVisitor& visitor) {
  UIScenePanel::Fields(visitor);
  content.Fields(visitor);
}

const engine::MessageTable& UIFakeLoginPanel::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("OnBtFacebookLoginRelease", &UIFakeLoginPanel::OnBtFacebookLoginRelease),
       engine::Message("OnBtAppleLoginRelease", &UIFakeLoginPanel::OnBtAppleLoginRelease),
       engine::Message("OnBtGuestLoginRelease", &UIFakeLoginPanel::OnBtGuestLoginRelease)});
  return table;
}

ENGINE_REGISTER_TYPE(UIFakeLoginPanel, UIScenePanel);
