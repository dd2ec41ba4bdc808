#pragma once
// The interface root's panels, as far as the server connection uses them so
// far: the network-error panel, the small waiting panel and hiding the panels
// that need the server. The panels are state that tests read; nothing is drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "ui/UINetworkError.h"

class UIPanel;

class UIRoot {
 public:
  // Leaves a running match, takes the connection offline (except for
  // NETWORK_NOT_REACHABLE) and shows the panel of that kind.
  static void ShowNetworkError(UINetworkError::NetworkErrorTypes type);
  static void RemoveNetworkErrorPanel();
  // NONE while the panel is hidden.
  static UINetworkError::NetworkErrorTypes ShownNetworkError();
  static bool IsNetworkErrorShown();

  static void ShowWaitingMiniPanel(const std::string& msg, int32_t priority);
  static void RemoveWaitingMiniPanel(const std::string& msg);
  static bool IsWaitingMiniPanelActive();
  static std::vector<std::string> WaitingMiniPanelTexts();

  // Hides every panel that needs the server, and every dynamic element at once.
  static void RemovePanelsOfflineMode();

  // Open panels, in the order they were enabled.
  static void OnPanelActivation(UIPanel* panel);
  static void OnPanelDeactivation(UIPanel* panel);
  static void UpdateMaxParticlesOrderInLayerAllowed();
  static bool IsPanelActive();
  static std::vector<UIPanel*> GetActivePanelList();
  // The listed panel with the greatest sibling index (the first listed on a
  // tie); never one at index 0.
  static UIPanel* GetFrontPanel(bool onlyPanelWithInputs);
  static bool IsPanelInForeground(const UIPanel* panel);
  // -1 while no panel is open.
  static int32_t MaxParticlesOrderInLayerAllowed();

  // The input gate every button and key handler asks before acting: one
  // accepted input per game-clock value (so one per frame), any number while
  // the game clock is paused.
  static bool IsInputValid();
  // The global input switch; handlers test it together with IsInputValid.
  static bool InputsEnabled();
  static void SetInputsEnabled(bool enabled);
};
