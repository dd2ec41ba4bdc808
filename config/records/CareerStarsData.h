#pragma once
// One medal of a career stage and the amount it needs: the career reads them
// from its stages, the reward page's medals show them.

#include <cstdint>

enum class CareerStarsRewardType : int32_t { score = 0, time = 1 };
enum class CareerStarsType : int32_t { bronze = 0, silver = 1, gold = 2 };

struct CareerStarsData {
  CareerStarsRewardType rewardType = CareerStarsRewardType::score;
  CareerStarsType type = CareerStarsType::bronze;
  int32_t value = 0;
};
