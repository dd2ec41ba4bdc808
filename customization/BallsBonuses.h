#pragma once
// The ball perks: per ball category a bonus kind whose size grows, piecewise
// linearly and up to a cap, with the summed levels of the player's balls of
// that category.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/OrderedMap.h"
#include "core/Manager.h"
#include "config/records/BallJsonData.h"

namespace engine {
class Sprite;
}

class BallsBonuses : public Manager<BallsBonuses> {
 public:
  enum class BallBonusType : int32_t { none = 0, coins = 1, xp = 2, loss = 3, winnings = 4 };
  static constexpr const char* BALL_PERKS_REVAMP_AB_TEST = "ball_perks_revamp";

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
  using ByCategory = OrderedMap<BallJsonData::BallCategory, BallCategoryBonus>;

  struct BallBonusTexts {
    std::string title;
    std::string description;
    std::string perk;
  };

  void Setup(const ByCategory& allBonusesByCategory);
  void UpdateBonuses();

  // The summed levels of the player's balls of the category.
  int32_t GetBallsTotalLevelByCategory(BallJsonData::BallCategory category) const;
  // The capped value a summed level would give; 0 without a row.
  float GetBonusValueFromLevel(BallJsonData::BallCategory category, float level) const;
  float GetBallCategoryBonusValue(BallJsonData::BallCategory category) const;
  const BallCategoryBonus* GetBallCategoryBonusDescription(BallJsonData::BallCategory category) const;
  float GetBallBonusValueByType(BallBonusType bonusType) const;
  std::shared_ptr<engine::Sprite> GetBallCategoryBonusSprite(BallJsonData::BallCategory category) const;
  std::string GetBallBonusLocalisedString(BallJsonData::BallCategory category) const;
  std::optional<BallBonusTexts> GetBallCategoryBonusTexts(BallJsonData::BallCategory category) const;
  std::string GetBallBonusAddition(BallJsonData::BallCategory category) const;
  // The rate the next summed level would earn; 0 without a row.
  float GetBallBonusAdditionRate(BallJsonData::BallCategory category) const;

  // The value of a summed level for one row, capped; none when the cap is no number.
  static std::optional<float> ValueOf(const BallCategoryBonus& row, float summedLevel);

  ByCategory bonuses;
  std::map<BallJsonData::BallCategory, float> ballBonusesValues;
  // One picture per perk kind, by the kind's number (scene data).
  std::vector<std::shared_ptr<engine::Sprite>> perkIcons;
};
