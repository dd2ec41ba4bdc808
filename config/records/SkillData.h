#pragma once
// One of the player's four stats (power, accuracy, curve, gloves), as the
// configuration describes it, and the player's state of it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/CostData.h"
#include "config/records/OtherProductData.h"
#include "engine/math/Color.h"

namespace Rerora {

// TOTAL_SKILLS is the number of stats, never a stat: the sheets cannot name it.
enum class SkillTypes : int32_t { POWER = 0, ACCURACY = 1, CURVE = 2, GLOVES = 3, TOTAL_SKILLS = 4 };

class SkillData {
 public:
  // The product must not be null: its prices are the upgrade costs.
  SkillData(int32_t id, SkillTypes type, std::string maxValuePerLevelString, std::string icon, std::string titleTag,
            std::string descTag, engine::Color color, std::shared_ptr<OtherProductData> product)
      : ID(id), Type(type), MaxValuePerLevelString(std::move(maxValuePerLevelString)), Icon(std::move(icon)),
        TitleTag(std::move(titleTag)), DescTag(std::move(descTag)), SkillColor(color),
        productData(std::move(product)), UpgradeCosts(productData->priceList) {}

  int32_t ID;
  SkillTypes Type;
  std::string MaxValuePerLevelString;
  std::string Icon;
  std::string TitleTag;
  std::string DescTag;
  engine::Color SkillColor;
  std::shared_ptr<OtherProductData> productData;
  std::vector<int32_t> UpgradeCosts;
  // The id of the stat's cards.
  int32_t QuantityId = 0;
  // The stat's place on the stats panel; no sheet sets it, so the panels keep the configured order.
  int32_t sortingOrder = 0;
  int32_t UISortingOrder() const { return sortingOrder; }
  // The title's text key, as the stat cards and prize rows read it.
  const std::string& SkillTitle() const { return TitleTag; }
};

// The player's cards and level of one stat.
class Skill {
 public:
  Skill(std::shared_ptr<SkillData> skilldata, int32_t quantity, int32_t level)
      : data(std::move(skilldata)), ID(data ? data->ID : 0), Skilltype(data ? data->Type : SkillTypes::ACCURACY),
        Quantity(quantity), Level(level) {}
  std::shared_ptr<SkillData> data;
  int32_t ID;
  SkillTypes Skilltype;
  int32_t Quantity;
  int32_t Level;
  // The card count before the last update.
  int32_t PrevQuantity = 0;
  // An upgrade was asked of the server and is unanswered.
  bool IsUpgrading = false;

  int32_t getCurrentLevel() const { return Level; }
  // The card table, parsed from the configured text (a piece that is no number counts 0).
  std::vector<int32_t> getLevelValueList() const;
  int32_t getLevelFromQuantity() const;
  bool CanLevelUp() const { return Level < getLevelFromQuantity(); }
  // The cards held towards the next level.
  int32_t getQuantity(bool usePrev) const;
  // The cards one level step needs.
  int32_t getQuantityForTheNextLevel() const;
  // The cards the step up to the asked level needs.
  int32_t getQuantityForLevel(int32_t level) const;
  int32_t getMaxQuantity() const;
  int32_t UpgradeCost() const;
  CostData::CurrencyType CostType() const;
  std::string toString() const;
};

}  // namespace Rerora
