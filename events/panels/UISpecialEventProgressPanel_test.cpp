#include "events/panels/UISpecialEventProgressPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Slot = UISpecialEventProgressPanel::BarSlot;

std::vector<bool> ProgressPanelPrizes(int n, std::vector<int> at) {
  std::vector<bool> prizes(static_cast<size_t>(n), false);
  for (int i : at) prizes[static_cast<size_t>(i)] = true;
  return prizes;
}

TEST(SpecialEventProgressPanelLayout, TenStagesGivePrizeSizesByNeighboursAndEqualPlainSteps) {
  const std::vector<Slot> slots = UISpecialEventProgressPanel::LayoutBar(ProgressPanelPrizes(10, {2, 3, 9}), 900);
  ASSERT_EQ(slots.size(), 10u);
  EXPECT_FLOAT_EQ(slots[2].width, 85);
  EXPECT_FLOAT_EQ(slots[3].width, 85);
  EXPECT_FLOAT_EQ(slots[9].width, 70);
  // The prize on the last stage leaves no end pad: 900 - 240 - 50 over seven plain steps.
  const float plain = (900.0f - 240.0f - 50.0f) / 7.0f;
  for (int i : {0, 1, 4, 5, 6, 7, 8}) EXPECT_FLOAT_EQ(slots[static_cast<size_t>(i)].width, plain) << i;
  EXPECT_FLOAT_EQ(slots[0].x, 5 + plain / 2);
  EXPECT_FLOAT_EQ(slots[9].x + slots[9].width / 2, 900) << "the bar is filled to its end";
}

TEST(SpecialEventProgressPanelLayout, FewStagesGiveTheFirstPlainStepRoomForTheStart) {
  const std::vector<Slot> slots = UISpecialEventProgressPanel::LayoutBar(ProgressPanelPrizes(5, {2}), 600);
  EXPECT_FLOAT_EQ(slots[2].width, 60) << "no prize beside it";
  const float plain = (600.0f - 60.0f - 25.0f - 5.0f) / 4.0f;  // 127.5
  EXPECT_FLOAT_EQ(slots[0].width, 170);
  for (int i : {1, 3, 4}) EXPECT_FLOAT_EQ(slots[static_cast<size_t>(i)].width, plain - (170 - plain) / 3) << i;
  EXPECT_NEAR(slots[4].x + slots[4].width / 2 + 5, 600, 1e-3) << "the steps share the whole bar";
}

TEST(SpecialEventProgressPanelLayout, PrizesOnEveryStageOrASinglePlainStepStayFinite) {
  const std::vector<Slot> all = UISpecialEventProgressPanel::LayoutBar(ProgressPanelPrizes(3, {0, 1, 2}), 300);
  for (const Slot& slot : all) {
    EXPECT_TRUE(slot.prize);
    EXPECT_TRUE(std::isfinite(slot.x));
  }
  const std::vector<Slot> one = UISpecialEventProgressPanel::LayoutBar(ProgressPanelPrizes(2, {1}), 300);
  EXPECT_FLOAT_EQ(one[0].width, 300 - 70 - 10) << "a lone plain step keeps the rest";
  EXPECT_TRUE(UISpecialEventProgressPanel::LayoutBar({}, 300).empty());
}

TEST(SpecialEventProgressPanelLives, LostLivesAreTheRightmostAndExtraLivesShowAllAlive) {
  struct Case {
    int fromEnd, maxLifes;
    unsigned remaining;
    bool alive;
  };
  const Case cases[] = {
      {0, 3, 1, false}, {1, 3, 1, false}, {2, 3, 1, true},  // one left of three: only the first icon lives
      {0, 3, 3, true},  {2, 3, 3, true},  {2, 3, 0, false},
      {0, 3, 7, true},  {2, 3, 7, true},  // more lives than icons
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UISpecialEventProgressPanel::LifeAlive(c.fromEnd, c.maxLifes, c.remaining), c.alive)
        << c.fromEnd << " of " << c.maxLifes << " with " << c.remaining;
  }
}

TEST(SpecialEventProgressPanelPrize, CoinPictureByAmount) {
  EXPECT_EQ(SpecialEventProgressPrizeUI::CoinVariation(18999), 0);
  EXPECT_EQ(SpecialEventProgressPrizeUI::CoinVariation(19000), 1);
  EXPECT_EQ(SpecialEventProgressPrizeUI::CoinVariation(20000), 1);
  EXPECT_EQ(SpecialEventProgressPrizeUI::CoinVariation(48999), 1);
  EXPECT_EQ(SpecialEventProgressPrizeUI::CoinVariation(49000), 2);
}

}  // namespace
