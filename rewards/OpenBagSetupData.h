#pragma once
// Settings of the bag opening page.

#include <cstdint>

struct OpenBagSetupData {
  // The order in which several owned bags are opened.
  enum class OpeningPriorityCriteria : int32_t { BottomUp = 0, TopDown = 1 };
};
