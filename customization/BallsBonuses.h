#pragma once
// The ball perks by ball category. Perk values are computed by the balls area;
// so far this keeps the rows the configuration hands over.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/Manager.h"
#include "customization/BallJsonData.h"

class BallsBonuses : public Manager<BallsBonuses> {
 public:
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
  using ByCategory = std::map<BallJsonData::BallCategory, BallCategoryBonus>;

  void Setup(const ByCategory& allBonusesByCategory) { bonuses = allBonusesByCategory; }

  ByCategory bonuses;
};
