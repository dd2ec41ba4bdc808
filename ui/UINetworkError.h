#pragma once

#include <cstdint>

// The network-error panel. Only its kinds so far.
class UINetworkError {
 public:
  enum class NetworkErrorTypes : int32_t {
    NONE = 0,
    NO_NETWORK = 1,
    SERVER_PROBLEMS = 2,
    NETWORK_NOT_REACHABLE = 3,
    MANUAL_DISCONNECT = 4,
  };
};
