#pragma once
// The promotion engine's reads of the player's spending: whether they ever
// paid and their spending segment (false and 0 without a purchase manager).

#include <cstdint>

class ReroraDataAccessDelegate {
 public:
  static bool UserIsPayer();
  static int32_t UserDlp();
};
