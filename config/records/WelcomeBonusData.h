#pragma once
// One welcome bonus of the configuration ("welcomeBonus").

#include <cstdint>
#include <string>

struct WelcomeBonusData {
  int32_t id = 0;
  int32_t prizeAmount = 0;
  std::string prizeType;
  float cooldown = 0;
  int32_t minLevel = 0;
  int32_t maxLevel = 1;
};
