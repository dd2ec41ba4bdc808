/*
 * Drives a tier strip through the page fixture and checks which tiers its cards show, which card
 * is enabled, how the pool turns and how the side cards are scaled. The cases store a position in
 * the preferences, show a list, let the strip settle after a move and then compare ids, with -1
 * for a parked card. Stored positions count from 0 while the ids made here count from 1, so entry
 * 2 is id 3.
 */
#include "career/tiers/UITiersScroller.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "persistence/PlayerPrefWrapper.h"
#include "testing/PageDriver.h"
#include "testing/career/TiersTestSupport.h"

namespace {

using tiers_test::Kind;
using tiers_test::Tier;
using tiers_test::TiersTest;

// Ids run from 1 to count in list order, which makes each id its index plus one.
std::vector<std::shared_ptr<Rerora::TierData>> FreeKicks(int32_t count) {
  std::vector<std::shared_ptr<Rerora::TierData>> tiers;
  for (int32_t i = 1; i <= count; ++i) tiers.push_back(Tier(i, Kind::Penaltykick));
  return tiers;
}

class UITiersScrollerTest : public TiersTest {};

TEST_F(UITiersScrollerTest, StartsOnTheSavedIndexClampedToTheList) {
  struct Case {
    std::optional<int32_t> saved;
    int32_t tiers;
    int32_t expectedId;
  };
  // Saved 7 of 5 is clamped to index 4, id 5; nothing saved starts at index 0, id 1; 2 of 5 is in
  // range and gives id 3; 3 of 2 is clamped to index 1, id 2.
  for (const Case& c : std::vector<Case>{{7, 5, 5}, {std::nullopt, 5, 1}, {2, 5, 3}, {3, 2, 2}}) {
    if (c.saved) {
      prefs->SetLastTierId(static_cast<int32_t>(Kind::Penaltykick), *c.saved);
    } else {
      // The case before has left a position behind, so the key must go for this one to start with
      // nothing stored.
      RYPlayerPref::PlayerPrefWrapper::DeleteUserKeyIfPresent(UserPlayerPrefsHandler::lastFKTierTag);
    }
    Show(Kind::Penaltykick, FreeKicks(c.tiers));
    EXPECT_EQ(CurrentId(), c.expectedId) << "saved " << c.saved.value_or(-1) << " of " << c.tiers;
    // Only the centred card takes presses.
    const UITierItem* current = scroller->CurrentCard();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetTierData()->id, c.expectedId);
    int32_t enabled = 0;
    for (const UITierItem* card : scroller->GetAllTiers()) enabled += card->BtnsEnabled() ? 1 : 0;
    EXPECT_EQ(enabled, 1);
  }
}

TEST_F(UITiersScrollerTest, ListsOnlyTheModesTiersInTableOrderComingSoonIncluded) {
  Show(Kind::TargetRace, {Tier(1, Kind::Penaltykick), Tier(12, Kind::TargetRace), Tier(2, Kind::Penaltykick),
                          Tier(10, Kind::TargetRace, 100, true), Tier(20, Kind::MiniGame), Tier(11, Kind::TargetRace)});
  std::vector<int32_t> ids;
  for (const auto& tier : scroller->scrollerEntries) ids.push_back(tier->id);
  // The order is that of the table and not of the ids, and id 10 is listed although it is marked
  // as coming soon.
  EXPECT_EQ(ids, (std::vector<int32_t>{12, 10, 11}));
  // The race page keeps its own position.
  controller->GoToNext();
  Settle();
  // The stored value is the index 1, not id 10 of the tier shown there. The second check shows
  // that the move left the other mode's position alone.
  EXPECT_EQ(prefs->GetLastTierId(static_cast<int32_t>(Kind::TargetRace)), 1);
  EXPECT_EQ(prefs->GetLastTierId(static_cast<int32_t>(Kind::Penaltykick)), 0);
}

TEST_F(UITiersScrollerTest, TwoTiersOnAPoolOfThreeLeaveTheThirdCardOut) {
  Show(Kind::Penaltykick, FreeKicks(2));
  ASSERT_EQ(scroller->Pool().size(), 3u);
  // On index 0 the three cards stand for entries -1, 0 and 1, so the parked one is in front. After
  // the move to index 1 they stand for 0, 1 and 2, and the parked one is at the end.
  EXPECT_EQ(PoolIds(), (std::vector<int32_t>{-1, 1, 2}));
  EXPECT_FALSE(scroller->btScrollLeft->gameObject()->activeSelf());
  EXPECT_TRUE(scroller->btScrollRight->gameObject()->activeSelf());

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("Right")) << driver.lastError();
  Settle();
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_TRUE(scroller->btScrollLeft->gameObject()->activeSelf());
  EXPECT_FALSE(scroller->btScrollRight->gameObject()->activeSelf());
  EXPECT_EQ(PoolIds(), (std::vector<int32_t>{1, 2, -1}));
  // No card is left over in the strip, however the pool turned.
  int32_t inStrip = 0;
  for (engine::Transform* child : scroller->scrollerContent->transform()->children()) {
    inStrip += child->gameObject()->activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(inStrip, 2);
}

TEST_F(UITiersScrollerTest, MovingOneStepRecyclesOneCardFromTheFarEnd) {
  struct Case {
    int32_t tiers;
    int32_t from;
    int32_t to;
    std::vector<int32_t> pool;  // ids shown after the move, -1 parked
  };
  // From entry 2 to 3 the first card goes to the end with entry 4 (id 5), parked when
  // there is none; back from 3 to 2 the last card comes to the front with entry 1 (id 2).
  for (const Case& c : std::vector<Case>{{5, 2, 3, {3, 4, 5}}, {4, 2, 3, {3, 4, -1}}, {5, 3, 2, {2, 3, 4}}}) {
    prefs->SetLastTierId(static_cast<int32_t>(Kind::Penaltykick), c.from);
    Show(Kind::Penaltykick, FreeKicks(c.tiers));
    // A copy, because the move reorders the scroller's own vector and a reference would show the
    // new order.
    const std::vector<engine::Ref<engine::GameObject>> before = scroller->Pool();
    c.to > c.from ? controller->GoToNext() : controller->GoToPrevious();
    Settle();
    EXPECT_EQ(controller->GetActualItemIdx(), c.to);
    EXPECT_EQ(PoolIds(), c.pool) << c.from << " to " << c.to << " of " << c.tiers;
    const std::vector<engine::Ref<engine::GameObject>>& after = scroller->Pool();
    if (c.to > c.from) {
      // Compares the objects themselves: the same card must have changed ends, not merely one with
      // the right id.
      EXPECT_EQ(after.back().get(), before.front().get());
    } else {
      EXPECT_EQ(after.front().get(), before.back().get());
    }
  }
}

TEST_F(UITiersScrollerTest, SideCardsShrinkTowardsTheCentre) {
  // Index 1 of 3 gives the centred card a neighbour on both sides.
  prefs->SetLastTierId(static_cast<int32_t>(Kind::Penaltykick), 1);
  Show(Kind::Penaltykick, FreeKicks(3));
  const std::vector<engine::Ref<engine::GameObject>>& pool = scroller->Pool();
  ASSERT_EQ(pool.size(), 3u);
  EXPECT_FLOAT_EQ(pool[1]->transform()->localScale().x, 1.0f);
  // A neighbour lies one whole itemSize away, so it has the full reduction to the default
  // itemsScaleOut of 0.8.
  EXPECT_FLOAT_EQ(pool[0]->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(pool[2]->transform()->localScale().x, 0.8f);
  // Each neighbour leans in by half of what it lost.
  const float centre = pool[1]->transform()->localPosition().x;
  const float size = controller->itemSize;
  // The card loses 0.2 of its width, and half of that, 0.1 * size, is the shift towards the
  // centre.
  EXPECT_NEAR(pool[0]->transform()->localPosition().x, centre - size + 0.1f * size, 0.01f);
  EXPECT_NEAR(pool[2]->transform()->localPosition().x, centre + size - 0.1f * size, 0.01f);
}

}  // namespace
