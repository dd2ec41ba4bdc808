#pragma once
// The ball perks as the configuration gives them ("activableBallsBonusList"):
// per ball category a bonus kind, its cap and its level curve.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "config/records/BallJsonData.h"
#include "core/OrderedMap.h"

enum class BallBonusType : int32_t { none = 0, coins = 1, xp = 2, loss = 3, winnings = 4 };

struct BallCategoryBonus {
  BallCategoryBonus(BallJsonData::BallCategory category_, float step_, float maxValue_, BallBonusType prize_,
                    std::optional<std::vector<float>> levels_, std::optional<std::vector<float>> values_)
      : category(category_), step(step_), maxValue(maxValue_), prize(prize_), levels(std::move(levels_)),
        values(std::move(values_)) {}
  BallJsonData::BallCategory category;
  float step;
  float maxValue;
  BallBonusType prize;
  std::optional<std::vector<float>> levels;
  std::optional<std::vector<float>> values;
};

// In row order: the first row of a kind wins where kinds are looked up.
using BallBonusesByCategory = OrderedMap<BallJsonData::BallCategory, BallCategoryBonus>;
