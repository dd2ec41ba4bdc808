#pragma once
// The network-error panel. The kind shown is class-wide: the registry sets it
// before the panel shows.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UINetworkError : public UIScenePanel {
 public:
  enum class NetworkErrorTypes : int32_t {
    NONE = 0,
    NO_NETWORK = 1,
    SERVER_PROBLEMS = 2,
    NETWORK_NOT_REACHABLE = 3,
    MANUAL_DISCONNECT = 4,
  };

  static NetworkErrorTypes NetworkErrorType();
  static void SetNetworkErrorType(NetworkErrorTypes type);
};
