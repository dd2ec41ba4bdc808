#include "ui/UIRoot.h"

#include <algorithm>

#include "engine/Engine.h"
#include "net/ServerConnection.h"

namespace {

struct Panels {
  UINetworkError::NetworkErrorTypes networkError = UINetworkError::NetworkErrorTypes::NONE;
  std::vector<std::string> waitingTexts;
};

Panels& Current() {
  static Panels panels;
  static const bool registered = (engine::OnEngineReset([] { Current() = Panels{}; }), true);
  (void)registered;
  return panels;
}

}  // namespace

void UIRoot::ShowNetworkError(UINetworkError::NetworkErrorTypes type) {
  if (ServerConnection* connection = ServerConnection::Instance()) {
    ServerConnection::resumeFromPause = false;
    if (connection->CurrentState() == ClientState::Playing) connection->SendQuitGame();
    if (type != UINetworkError::NetworkErrorTypes::NETWORK_NOT_REACHABLE) connection->SetCurrentState(ClientState::Offline);
    connection->keepReconnectionOnShop = false;
    connection->keepReconnectionOnSpinAndWin = false;
  }
  Current().networkError = type;
}

void UIRoot::RemoveNetworkErrorPanel() { Current().networkError = UINetworkError::NetworkErrorTypes::NONE; }
UINetworkError::NetworkErrorTypes UIRoot::ShownNetworkError() { return Current().networkError; }
bool UIRoot::IsNetworkErrorShown() { return Current().networkError != UINetworkError::NetworkErrorTypes::NONE; }

void UIRoot::ShowWaitingMiniPanel(const std::string& msg, int32_t /*priority*/) {
  auto& texts = Current().waitingTexts;
  if (std::find(texts.begin(), texts.end(), msg) == texts.end()) texts.push_back(msg);
}

void UIRoot::RemoveWaitingMiniPanel(const std::string& msg) {
  auto& texts = Current().waitingTexts;
  texts.erase(std::remove(texts.begin(), texts.end(), msg), texts.end());
}

bool UIRoot::IsWaitingMiniPanelActive() { return !Current().waitingTexts.empty(); }
std::vector<std::string> UIRoot::WaitingMiniPanelTexts() { return Current().waitingTexts; }

void UIRoot::RemovePanelsOfflineMode() { Current().waitingTexts.clear(); }
