#pragma once
// The interface root's panels, as far as the server connection uses them so
// far: the network-error panel, the small waiting panel and hiding the panels
// that need the server. The panels are state that tests read; nothing is drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UINetworkError.h"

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

  // Hides every panel that needs the server.
  static void RemovePanelsOfflineMode();
};
