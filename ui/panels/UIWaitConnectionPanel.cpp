#include "ui/panels/UIWaitConnectionPanel.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"

namespace {

struct Shared {
  UIWaitConnectionPanel::ConnectionSituation situation = UIWaitConnectionPanel::ConnectionSituation::None;
  bool toOptions = false;
};

Shared& State() {
  static Shared shared;
  static const bool registered = (engine::OnEngineReset([] { State() = Shared{}; }), true);
  (void)registered;
  return shared;
}

const bool kHooksReset = (engine::OnEngineReset([] { UIWaitConnectionPanel::goToLoginPage = {}; }), true);

std::string Localized(const std::string& key) {
  LocalizationManager* localization = LocalizationManager::Instance();
  return localization != nullptr ? localization->GetLocaleString(key) : key;
}

}  // namespace

UIWaitConnectionPanel::ConnectionSituation UIWaitConnectionPanel::connectionSituation() { return State().situation; }
void UIWaitConnectionPanel::SetConnectionSituation(ConnectionSituation value) { State().situation = value; }
bool UIWaitConnectionPanel::shouldGoToOptionsPageWhenClosing() { return State().toOptions; }
void UIWaitConnectionPanel::SetShouldGoToOptionsPageWhenClosing(bool value) { State().toOptions = value; }

UIWaitConnectionPanel* UIWaitConnectionPanel::Current() {
  UIRoot* root = UIRoot::Instance();
  if (root == nullptr || !root->waitConnectionPanelGo) return nullptr;
  return root->waitConnectionPanelGo->GetComponent<UIWaitConnectionPanel>();
}

void UIWaitConnectionPanel::OnConnectionToServerDone() {
  if (UIWaitConnectionPanel* panel = Current()) panel->SetTitle(Localized(kLoadPlayerDataKey));
}

void UIWaitConnectionPanel::OnConnectionFailed() {
  // Nothing is left to wait for: a spinner left up would strand the player.
  UIRoot::RemoveWaitConnectionPanel();
  if (UIRoot::IsNetworkErrorShown() || net::ServerConnectionServices::IsInPracticeGameplay()) return;
  if (!goToLoginPage) {
    engine::Debug::LogWarning("[UIWaitConnectionPanel] no login page bound to send the player to");
    return;
  }
  goToLoginPage(UINetworkError::NetworkErrorTypes::SERVER_PROBLEMS);
}

void UIWaitConnectionPanel::OnPlayerDataReceived() {
  if (ServerConnection::disableServerConnectionTimeout) return;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->StopPlayerStateCheck();
}

const std::string& UIWaitConnectionPanel::Title() const { return title_; }

void UIWaitConnectionPanel::SetTitle(const std::string& text) {
  title_ = text;
  if (tfWaitConnectionTitle) tfWaitConnectionTitle->SetText(text);
}

void UIWaitConnectionPanel::Fields(engine::FieldVisitor& visitor) {
  UIScenePanel::Fields(visitor);
  visitor.Field("tfWaitConnectionTitle", tfWaitConnectionTitle);
}

const engine::MessageTable& UIWaitConnectionPanel::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(), {engine::Message("OnPlayerDataReceived", &UIWaitConnectionPanel::OnPlayerDataReceived)});
  return table;
}

ENGINE_REGISTER_TYPE(UIWaitConnectionPanel, UIScenePanel);
