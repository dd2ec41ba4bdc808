#pragma once
// One row of the knockout bracket: the stage it shows and the opponent the
// server says the player met there.

#include <cstdint>
#include <string>

struct UIKnockoutMatchElementData {
  int32_t stage = 0;
  uint32_t opponentLevel = 0;
  std::string opponentUserId;
};
