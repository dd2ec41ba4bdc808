// The shipped client's interface carries the coin feedback with its icon
// pools and effects, and the currency icons the level-up popup copies.

#include <gtest/gtest.h>

#include "economy/UICurrencyBar.h"
#include "economy/UICoinsFeedback.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIData.h"

namespace {

using engine::Vector3;
using freekick::testing::ClientFixture;

class CoinsFeedbackJourneyTest : public ClientFixture {
 protected:
  // Counts the pool's icons that are non-null and whose own game object is active, which this test
  // takes as being in flight.
  static int32_t Flying(const QueuePool<UICoin>* pool) {
    int32_t n = 0;
    // The conditional binds more loosely than the logical and, so an icon adds 1 or 0.
    for (const auto& icon : pool->items()) n += icon && icon->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(CoinsFeedbackJourneyTest, ABurstFromTheClientsInterfaceFliesToTheCurrencyBar) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && UICoinsFeedback::Get() != nullptr; }));
  UICoinsFeedback* coins = UICoinsFeedback::Get();
  ASSERT_NE(coins, nullptr);
  ASSERT_NE(coins->CoinsPool(), nullptr);
  ASSERT_NE(coins->CashPool(), nullptr);
  EXPECT_EQ(coins->CoinsPool()->items().size(), 10u);
  EXPECT_EQ(coins->CashPool()->items().size(), 10u);
  const UIData* data = UIData::Get();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hardCurrencyBaseIconGo);
  EXPECT_TRUE(data->softCurrencyBaseIconGo);

  // The flight's target is a static that outlives the test, so it is set to a known place here and
  // put back to zero at the end.
  UICurrencyBar::COINS_POS = Vector3{300, 900, 0};
  coins->SpawnCoins(100, Vector3{500, 400, 0}, 0.1f);
  EXPECT_TRUE(coins->FeedbackEffect->activeSelf());
  // The pool's size caps the burst: 100 coins are shown by ten icons, and all ten are active 0.95
  // seconds in.
  RunSeconds(0.95);
  EXPECT_EQ(Flying(coins->CoinsPool()), 10);
  ASSERT_TRUE(RunUntil([&] { return Flying(coins->CoinsPool()) == 0; }));
  EXPECT_EQ(coins->CoinsPool()->freeCount(), 10u);
  UICurrencyBar::COINS_POS = Vector3::zero();
}

}  // namespace
