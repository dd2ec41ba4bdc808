/*
 * Checks the perk arithmetic on single rows first, then the way levels set in BallsManager reach
 * the cached perks and texts. The fixture builds four balls and three perk rows, and the tests
 * change levels through UpdateBallQuantity. None of the tests calls UpdateBonuses directly, so a
 * broken link between the two managers would show.
 */
#include "customization/BallsBonuses.h"

#include <gtest/gtest.h>

#include "customization/BallsManager.h"
#include "testing/EngineFixture.h"

namespace {

using Category = BallJsonData::BallCategory;
using Kind = BallsBonuses::BallBonusType;
using Row = BallsBonuses::BallCategoryBonus;

Row Perk(Category category, Kind kind, std::vector<float> levels, std::vector<float> values, float cap) {
  return Row(category, 1.0f, cap, kind, std::move(levels), std::move(values));
}

TEST(BallsBonusesValueTest, SummedLevelsWalkTheRateSegmentsUpToTheCap) {
  struct Case {
    std::vector<float> levels, values;
    float cap, summed, expected;
  };
  // Rate 0 holds up to 10, rate 1 up to 30 and rate 2 beyond: a sum of 50 makes 10 + 10 + 5 = 25,
  // exactly the cap of 25.
  const std::vector<float> two = {10, 30}, twoRates = {1, 0.5f, 0.25f};
  // The rows with -20 show that falling perks are limited from below: a sum of 60 makes -27.5 and
  // stops at -20. With three levels, a sum of 50 makes 10 + 5 + 5 + 1 = 21.
  for (const Case& c : {Case{two, twoRates, 25, 0, 0}, Case{two, twoRates, 25, 4, 4}, Case{two, twoRates, 25, 10, 10},
                        Case{two, twoRates, 25, 20, 15}, Case{two, twoRates, 25, 30, 20}, Case{two, twoRates, 25, 50, 25},
                        Case{two, twoRates, 25, 70, 25}, Case{two, twoRates, 100, 70, 30},
                        Case{{10, 20, 40}, {1, 0.5f, 0.25f, 0.1f}, 100, 20, 15},
                        Case{{10, 20, 40}, {1, 0.5f, 0.25f, 0.1f}, 100, 25, 16.25f},
                        Case{{10, 20, 40}, {1, 0.5f, 0.25f, 0.1f}, 100, 50, 21},
                        Case{two, {-1, -0.5f, -0.25f}, -20, 4, -4}, Case{two, {-1, -0.5f, -0.25f}, -20, 30, -20},
                        Case{two, {-1, -0.5f, -0.25f}, -20, 60, -20}, Case{two, twoRates, 0, 50, 0}}) {
    const Row row = Perk(Category::common, Kind::coins, c.levels, c.values, c.cap);
    EXPECT_FLOAT_EQ(BallsBonuses::ValueOf(row, c.summed).value(), c.expected) << "S = " << c.summed << ", cap " << c.cap;
  }
  // A cap that is no number gives no value, unlike the cap of 0 above, which gives the value 0.
  EXPECT_FALSE(BallsBonuses::ValueOf(Perk(Category::common, Kind::coins, two, twoRates, NAN), 5).has_value());
}

class BallsBonusesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    BallsManager::Catalogue catalogue;
    int32_t id = 5000;
    // Balls 5000 and 5001 are common, 5002 is premium and 5003 vip. There is no legendary ball or
    // row, which the tests use for the missing case.
    for (Category category : {Category::common, Category::common, Category::premium, Category::vip}) {
      auto ball = std::make_shared<BallJsonData>();
      ball->id = id;
      ball->QuantityId = id + 1000;
      ball->category = category;
      ball->levelValueList = {1, 5, 15};
      ball->PowerLevelString = ball->AccuracyLevelString = ball->CurveLevelString = {1, 2, 3};
      catalogue.emplace(id++, ball);
    }
    balls = CreateWith<BallsManager>("balls");
    balls->initialize(catalogue);
    perks = CreateWith<BallsBonuses>("perks");
    BallsBonuses::ByCategory rows;
    // Vip goes in ahead of common with the same kind xp, so the lookup by kind has two rows to
    // choose from.
    rows.Add(Category::vip, Perk(Category::vip, Kind::xp, {10, 30}, {1, 0.5f, 0.25f}, 25));
    rows.Add(Category::common, Perk(Category::common, Kind::xp, {10, 30}, {2, 1, 0.5f}, 50));
    rows.Add(Category::premium, Perk(Category::premium, Kind::loss, {10, 30}, {-1, -0.5f, -0.25f}, -20));
    perks->Setup(rows);
  }
  BallsManager* balls = nullptr;
  BallsBonuses* perks = nullptr;
};

TEST_F(BallsBonusesTest, LevelChangesRecomputeEveryCategoryAndKindsTakeTheEarlierRow) {
  EXPECT_EQ(perks->GetBallCategoryBonusValue(Category::common), 0) << "nothing owned";
  // The second argument is the level, the third the cards. Common adds up to 3 + 2 = 5 levels at
  // rate 2, so 10; vip gets 2 * 1 = 2 and premium 4 * -1 = -4.
  ASSERT_TRUE(balls->UpdateBallQuantity(5000, 3, 15));
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 2, 5));
  ASSERT_TRUE(balls->UpdateBallQuantity(5003, 2, 5));
  ASSERT_TRUE(balls->UpdateBallQuantity(5002, 4, 15));
  EXPECT_EQ(perks->GetBallsTotalLevelByCategory(Category::common), 5);
  EXPECT_FLOAT_EQ(perks->GetBallCategoryBonusValue(Category::common), 10);
  EXPECT_FLOAT_EQ(perks->GetBallCategoryBonusValue(Category::vip), 2);
  EXPECT_FLOAT_EQ(perks->GetBallCategoryBonusValue(Category::premium), -4);
  EXPECT_FLOAT_EQ(perks->GetBallBonusValueByType(Kind::xp), 2) << "the vip row comes first";
  EXPECT_FLOAT_EQ(perks->GetBallBonusValueByType(Kind::coins), 0);
  EXPECT_FLOAT_EQ(perks->GetBallBonusValueByType(Kind::none), 0);
  // Asks for level 30 directly, though the vip ball is at 2: 10 * 1 + 20 * 0.5 = 20.
  EXPECT_FLOAT_EQ(perks->GetBonusValueFromLevel(Category::vip, 30), 20);
  EXPECT_FLOAT_EQ(perks->GetBonusValueFromLevel(Category::legendary, 30), 0);
  EXPECT_EQ(perks->GetBallCategoryBonusTexts(Category::legendary), std::nullopt);
  EXPECT_EQ(perks->GetBallCategoryBonusSprite(Category::vip), nullptr) << "no pictures in the scene";
}

TEST_F(BallsBonusesTest, TextsDropTheSignAndTheAdditionShowsTheNextRate) {
  ASSERT_TRUE(balls->UpdateBallQuantity(5002, 4, 15));
  // Without a language the keys read as themselves: the perk text of "balls_loss_bonus" has no "$".
  const auto texts = perks->GetBallCategoryBonusTexts(Category::premium);
  ASSERT_TRUE(texts.has_value());
  EXPECT_EQ(texts->title, "balls_loss_bonus_title");
  EXPECT_EQ(texts->perk, "balls_loss_bonus") << "every '-' is removed";

  struct Case {
    int32_t summed;
    float rate;
  };
  // Ball 5003 is the one vip ball, so its level is the whole sum. UpdateBallQuantity stores the
  // level as given, even past the three entries of the card table.
  for (const Case& c : {Case{9, 1}, Case{10, 0.5f}, Case{29, 0.5f}, Case{30, 0.25f}, Case{60, 0.25f}}) {
    ASSERT_TRUE(balls->UpdateBallQuantity(5003, c.summed, 15));
    EXPECT_FLOAT_EQ(perks->GetBallBonusAdditionRate(Category::vip), c.rate) << c.summed;
  }
}

}  // namespace
