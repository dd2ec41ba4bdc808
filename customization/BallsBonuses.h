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

#include "core/OrderedMap.h"
#include "core/Manager.h"
#include "config/records/BallBonusData.h"
#include "config/records/BallJsonData.h"

namespace engine {
class Sprite;
}

class BallsBonuses : public Manager<BallsBonuses> {
 public:
  using BallBonusType = ::BallBonusType;
  static constexpr const char* BALL_PERKS_REVAMP_AB_TEST = "ball_perks_revamp";

  using BallCategoryBonus = ::BallCategoryBonus;
  // In row order: the first row of a kind wins where kinds are looked up.
  using ByCategory = BallBonusesByCategory;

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
