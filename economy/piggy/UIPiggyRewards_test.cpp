/*
 * Checks the rewards row through Setup and reads back positions, sizes, counts and text. The
 * fixture wires up just the cash, coin and variable-item parts, so Setup also runs with the
 * gradient, the cards and the golden shot unset. The cases sit on both sides of the level limits,
 * and one test reuses the row for a second bank.
 */
#include "economy/piggy/UIPiggyRewards.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace piggy_rewards_test {

using PiggyBank::PiggyBankReward;

constexpr uint32_t kCoins = PlayerData::SOFT_CURRENCY_PRODUCT_ID;
constexpr uint32_t kCash = PlayerData::HARD_CURRENCY_PRODUCT_ID;
// These ids must be ones that PlayerData sorts into the matching kinds, or the expected counts
// would not come out.
constexpr uint32_t kCommon = 70007, kPremium = 70008, kVip = 70009, kGoldenShot = 99991;

class PiggyRewardsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* go = CreateObject("Rewards");
    go->AddComponent<engine::ui::RectTransform>();
    row = go->AddComponent<UIPiggyRewards>();
    row->cashRect = Rect("Cash");
    row->coinRect = Rect("Coins");
    row->dinamicsRect = Rect("Dynamics");
    // The width of 1 matches no expected result, so Setup has to write it; the 80 shows that the
    // height survives.
    row->dinamicsRect->SetSizeDelta({1, 80});
    row->cashText = row->cashRect->gameObject()->AddComponent<engine::ui::Text>();
    // Low, high and last places all differ, so a wrong choice of place shows up in the position.
    row->cashLowRankXPos = -60, row->cashHighRankXPos = -70;
    row->coinLowRankXPos = 50, row->coinHighRankXPos = 60;
  }
  engine::ui::RectTransform* Rect(const char* name) {
    return CreateObject(name, row->gameObject())->AddComponent<engine::ui::RectTransform>();
  }
  UIPiggyRewards* row = nullptr;
};

TEST_F(PiggyRewardsTest, TheVariableItemsSizeTheirRowByHowManyKindsAndTheLevel) {
  struct Case {
    std::vector<PiggyBankReward> rewards;
    int32_t level;
    float x, width;
  };
  // Levels 12 and 11 straddle the width limit for two kinds, and 5 and 8 lie on either side of the
  // limit for three. The single VIP stack takes the default place and width.
  const std::vector<Case> cases = {
      {{{kCommon, 2}, {kPremium, 1}}, 12, -9, 217.5f},
      {{{kCommon, 2}, {kPremium, 1}}, 11, -9, 190},
      {{{kCommon, 2}, {kPremium, 1}, {kGoldenShot, 1}}, 5, -2, 345},
      {{{kCommon, 2}, {kPremium, 1}, {kVip, 1}}, 8, 0, 350},
      {{{kVip, 1}}, 3, 0, 350},
  };
  for (const Case& c : cases) {
    row->Setup(c.rewards, c.level, false, false);
    EXPECT_FLOAT_EQ(row->dinamicsRect->anchoredPosition().x, c.x) << "level " << c.level;
    EXPECT_FLOAT_EQ(row->dinamicsRect->sizeDelta().x, c.width) << "level " << c.level;
    EXPECT_FLOAT_EQ(row->dinamicsRect->sizeDelta().y, 80) << "the height is kept";
  }
}

TEST_F(PiggyRewardsTest, CashAndCoinsMoveWithTheLevelAndSitAtTheLastPlacesFromLevelThirteen) {
  const std::vector<PiggyBankReward> rewards = {{kCoins, 1200}, {kCash, 30}};
  const struct {
    int32_t level;
    // 7 and 8 straddle the step from low to high, and 12 and 13 the step to the last places; 20
    // shows that these hold further up.
    float cash, coins;
  } cases[] = {{7, -60, 50}, {8, -70, 60}, {12, -70, 60}, {13, -89, 76.5f}, {20, -89, 76.5f}};
  for (const auto& c : cases) {
    row->Setup(rewards, c.level, true, false);
    EXPECT_FLOAT_EQ(row->cashRect->anchoredPosition().x, c.cash) << "level " << c.level;
    EXPECT_FLOAT_EQ(row->coinRect->anchoredPosition().x, c.coins) << "level " << c.level;
  }
  EXPECT_EQ(row->cashText->text(), "30");
  // No coin text is wired up, so the stored count is checked instead.
  EXPECT_EQ(row->coinNumber, 1200);
}

TEST_F(PiggyRewardsTest, ASecondBankWithFewerKindsShowsNoneOfTheFirstBanksCounts) {
  row->Setup({{kCoins, 500}, {kVip, 2}, {kGoldenShot, 1}}, 4, false, false);
  // The second bank brings cash and an id of no known kind, so every count but cash must be back
  // at 0.
  row->Setup({{kCash, 10}, {9999999, 4}}, 4, false, false);
  EXPECT_EQ(row->cashNumber, 10);
  EXPECT_EQ(row->coinNumber, 0);
  EXPECT_EQ(row->VIPCardsNumber, 0);
  EXPECT_EQ(row->goldenShotNumber, 0);
}

}  // namespace piggy_rewards_test
