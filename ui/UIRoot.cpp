#include "ui/UIRoot.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "net/ServerConnection.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIPanel.h"

namespace {

struct Panels {
  UINetworkError::NetworkErrorTypes networkError = UINetworkError::NetworkErrorTypes::NONE;
  std::vector<std::string> waitingTexts;
  // Game time of the last accepted input; below any clock value at start.
  float lastInputTime = -1.0f;
  bool inputsEnabled = true;
  std::vector<engine::Ref<UIPanel>> activePanels;
  int32_t maxParticlesOrder = -1;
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

void UIRoot::RemovePanelsOfflineMode() {
  Current().waitingTexts.clear();
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->OnConnectionLost();
}

void UIRoot::OnPanelActivation(UIPanel* panel) {
  if (panel == nullptr) return;
  auto& list = Current().activePanels;
  if (std::any_of(list.begin(), list.end(), [&](const engine::Ref<UIPanel>& p) { return p.get() == panel; })) return;
  list.emplace_back(panel);
  Current().maxParticlesOrder = std::max(Current().maxParticlesOrder, panel->particlesOrderInLayerAllowed);
}

void UIRoot::OnPanelDeactivation(UIPanel* panel) {
  auto& list = Current().activePanels;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const engine::Ref<UIPanel>& p) { return !p || p.get() == panel; }),
             list.end());
  UpdateMaxParticlesOrderInLayerAllowed();
}

void UIRoot::UpdateMaxParticlesOrderInLayerAllowed() {
  int32_t highest = -1;
  for (const auto& p : Current().activePanels) {
    if (p) highest = std::max(highest, p->particlesOrderInLayerAllowed);
  }
  Current().maxParticlesOrder = highest;
}

bool UIRoot::IsPanelActive() { return !Current().activePanels.empty(); }

std::vector<UIPanel*> UIRoot::GetActivePanelList() {
  std::vector<UIPanel*> out;
  for (const auto& p : Current().activePanels) {
    if (p) out.push_back(p.get());
  }
  return out;
}

UIPanel* UIRoot::GetFrontPanel(bool onlyPanelWithInputs) {
  UIPanel* front = nullptr;
  int32_t best = 0;
  for (const auto& p : Current().activePanels) {
    if (!p || (onlyPanelWithInputs && !p->hasInputs)) continue;
    const int32_t index = p->transform()->GetSiblingIndex();
    if (index > best) {
      best = index;
      front = p.get();
    }
  }
  return front;
}

bool UIRoot::IsPanelInForeground(const UIPanel* panel) { return panel != nullptr && GetFrontPanel(false) == panel; }

int32_t UIRoot::MaxParticlesOrderInLayerAllowed() { return Current().maxParticlesOrder; }

bool UIRoot::IsInputValid() {
  TimeManager* clock = TimeManager::Get();
  TimeSource* master = clock != nullptr ? clock->MasterSource() : nullptr;
  if (master != nullptr && master->IsPaused()) return true;
  const float now = TimeManager::time();
  if (now <= Current().lastInputTime) return false;
  Current().lastInputTime = now;
  return true;
}

bool UIRoot::InputsEnabled() { return Current().inputsEnabled; }
void UIRoot::SetInputsEnabled(bool enabled) { Current().inputsEnabled = enabled; }
