#pragma once

#include <cstdint>

// The connection and match state, read and set by several features.
enum class ClientState : int32_t {
  Offline = -1,
  Connecting = 0,
  Logging = 1,
  Matching = 2,
  Playing = 3,
  Rematching = 4,
  Offgame = 5,
};
