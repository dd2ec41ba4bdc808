/*
 * Turns the summed ball levels of a category into a perk value and into the texts and pictures
 * that show it. Setup stores the rows and calls UpdateBonuses, which asks BallsManager for the
 * levels and caches a value per category through ValueOf. The cache does not follow the levels by
 * itself: BallsManager calls UpdateBonuses after a change of level or cards.
 * GetBonusValueFromLevel and the addition rate are worked out afresh from the rows.
 */
#include "customization/BallsBonuses.h"

#include <algorithm>
#include <cmath>

#include "config/ReroraABTests.h"
#include "core/TextPlaceholders.h"
#include "customization/BallsManager.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include <cstdio>

ENGINE_REGISTER_TYPE(BallsBonuses, engine::Behaviour);

namespace {

using Quillon::Core::ReplacedAll;

using Category = BallJsonData::BallCategory;

const char* KindName(BallsBonuses::BallBonusType type) {
  switch (type) {
    case BallsBonuses::BallBonusType::none: return "none";
    case BallsBonuses::BallBonusType::coins: return "coins";
    case BallsBonuses::BallBonusType::xp: return "xp";
    case BallsBonuses::BallBonusType::loss: return "loss";
    case BallsBonuses::BallBonusType::winnings: return "winnings";
  }
  return "none";
}

// Numbers as the perk texts show them: no trailing zeros.
std::string NumberText(float value) {
  // %g keeps six significant digits: 10 gives 10, 0.5 gives 0.5 and 1234567 gives 1.23457e+06.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

}  // namespace

void BallsBonuses::Setup(const ByCategory& allBonusesByCategory) {
  bonuses = allBonusesByCategory;
  UpdateBonuses();
}

// Adds up rate times length over the segments that the levels cut out, with one rate more than
// levels for the stretch past the last. With levels 10 and 30, rates 1, 0.5 and 0.25 and a sum of
// 20 it is 10 * 1 + 10 * 0.5 = 15. For 70 it is 10 + 20 * 0.5 + 40 * 0.25 = 30, before the cap.
std::optional<float> BallsBonuses::ValueOf(const BallCategoryBonus& row, float s) {
  // NaN would otherwise reach the clamp as a bound and be compared there.
  if (std::isnan(row.maxValue)) return std::nullopt;
  const std::vector<float> none;
  const std::vector<float>& L = row.levels ? *row.levels : none;
  const std::vector<float>& V = row.values ? *row.values : none;
  // A missing rate counts as 0, so a short list adds nothing from there on.
  auto rate = [&](size_t i) { return i < V.size() ? V[i] : 0.0f; };
  float sum = 0;
  for (size_t i = 0; i < L.size(); ++i) {
    const float below = i == 0 ? 0.0f : L[i - 1];
    if (s >= L[i]) {
      sum += (L[i] - below) * rate(i);
      if (i + 1 == L.size()) sum += (s - L[i]) * rate(i + 1);
      continue;
    }
    sum += (s - below) * rate(i);
    break;
  }
  // The sign of the cap gives the direction: 25 limits to 0..25, -20 to -20..0, and a cap of 0
  // yields 0.
  return row.maxValue >= 0 ? std::clamp(sum, 0.0f, row.maxValue) : std::clamp(sum, row.maxValue, 0.0f);
}

void BallsBonuses::UpdateBonuses() {
  // Cleared first, so a category whose row is gone or has no value keeps no old number.
  ballBonusesValues.clear();
  for (const Category category : {Category::common, Category::premium, Category::vip, Category::legendary}) {
    const BallCategoryBonus* row = bonuses.Find(category);
    if (row == nullptr) continue;
    const std::optional<float> value = ValueOf(*row, static_cast<float>(GetBallsTotalLevelByCategory(category)));
    if (value) ballBonusesValues[category] = *value;
  }
}

int32_t BallsBonuses::GetBallsTotalLevelByCategory(Category category) const {
  BallsManager* balls = BallsManager::Get();
  if (balls == nullptr) return 0;
  int32_t sum = 0;
  for (const BallObj* ball : balls->GetBallListByCategory(category)) sum += ball->level;
  return sum;
}

float BallsBonuses::GetBonusValueFromLevel(Category category, float level) const {
  const BallCategoryBonus* row = bonuses.Find(category);
  return row != nullptr ? ValueOf(*row, level).value_or(0.0f) : 0.0f;
}

float BallsBonuses::GetBallCategoryBonusValue(Category category) const {
  auto it = ballBonusesValues.find(category);
  return it == ballBonusesValues.end() ? 0.0f : it->second;
}

const BallsBonuses::BallCategoryBonus* BallsBonuses::GetBallCategoryBonusDescription(Category category) const {
  return bonuses.Find(category);
}

float BallsBonuses::GetBallBonusValueByType(BallBonusType bonusType) const {
  if (bonusType == BallBonusType::none) return 0;
  for (const auto& [category, row] : bonuses) {
    if (row.prize != bonusType) continue;
    // A row of this kind without a cached value is passed over for the next one.
    auto it = ballBonusesValues.find(category);
    if (it != ballBonusesValues.end()) return it->second;
  }
  return 0;
}

std::shared_ptr<engine::Sprite> BallsBonuses::GetBallCategoryBonusSprite(Category category) const {
  const BallCategoryBonus* row = bonuses.Find(category);
  if (row == nullptr) return nullptr;
  // A kind beyond the end of the list gives no picture, which also covers an empty list.
  const auto index = static_cast<size_t>(row->prize);
  return index < perkIcons.size() ? perkIcons[index] : nullptr;
}

std::string BallsBonuses::GetBallBonusLocalisedString(Category category) const {
  const BallCategoryBonus* row = bonuses.Find(category);
  // The key comes from the kind, for example balls_loss_bonus; without a row it is
  // balls_none_bonus.
  std::string key = std::string("balls_") + KindName(row != nullptr ? row->prize : BallBonusType::none) + "_bonus";
  const ReroraABTests* tests = ReroraABTests::Instance();
  if (category == Category::premium && tests != nullptr && tests->GetGroupForAbTest(BALL_PERKS_REVAMP_AB_TEST) == "A")
    key += "_new";
  return LocalizationManager::Localized(key);
}

std::optional<BallsBonuses::BallBonusTexts> BallsBonuses::GetBallCategoryBonusTexts(Category category) const {
  const BallCategoryBonus* row = bonuses.Find(category);
  auto value = ballBonusesValues.find(category);
  if (row == nullptr || value == ballBonusesValues.end()) return std::nullopt;
  const std::string kind = std::string("balls_") + KindName(row->prize);
  BallBonusTexts texts;
  // The minus is removed after the number is in, so its own sign goes too: -4 shows as 4. Hyphens
  // in the translated text vanish with it.
  texts.perk = ReplacedAll(ReplacedAll(GetBallBonusLocalisedString(category), "$", NumberText(value->second)), "-", "");
  texts.description = ReplacedAll(LocalizationManager::Localized(kind + "_bonus_descr"), "$", NumberText(row->step));
  texts.title = LocalizationManager::Localized(kind + "_bonus_title");
  return texts;
}

float BallsBonuses::GetBallBonusAdditionRate(Category category) const {
  const BallCategoryBonus* row = bonuses.Find(category);
  if (row == nullptr || !row->levels || !row->values) return 0;
  const std::vector<float>& L = *row->levels;
  const std::vector<float>& V = *row->values;
  const auto x = static_cast<float>(GetBallsTotalLevelByCategory(category));
  // Reaching a level moves on to its next rate: with levels 10 and 30 a sum of 9 reads rate 0, 10
  // reads rate 1 and 30 reads rate 2.
  size_t index = 0;
  if (L.size() >= 2 && x >= L[1])
    index = 2;
  else if (!L.empty() && x >= L[0])
    index = 1;
  return index < V.size() ? V[index] : 0.0f;
}

std::string BallsBonuses::GetBallBonusAddition(Category category) const {
  return ReplacedAll(ReplacedAll(GetBallBonusLocalisedString(category), "$", NumberText(GetBallBonusAdditionRate(category))),
                    "-", "");
}
