// The shared currency bar: counting towards a new balance on the game clock,
// the coins' display cap, and the manager that lends the one bar to pages.

#include "economy/UICurrencyBar.h"

#include <string>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "economy/CurrencyBarManager.h"
#include "engine/Transform.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace currency_bar_test {

// At 0.05 s a frame, the expected counts of 0.75 s, 1 s and 1.5 s are 15, 20 and 30 frames, so an
// end seen one frame late still fits the kTick tolerance.
constexpr double kTick = 0.05;

// The bar is added bare, with no text or icon references set, so the tests read its numbers
// through the accessors instead of through labels. The clock and the player are created before it
// because its refreshes read both.
class CurrencyBarTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    player = CreateWith<PlayerData>("player");
    bar = CreateObject("Bar")->AddComponent<UICurrencyBar>();
    StepFrames(2, kTick);  // the clock away from zero
  }
  // Changes the balances alone; the bar keeps its old numbers until a test asks it to refresh.
  void Wallet(uint64_t soft, uint64_t hard) {
    player->userData.softCurrency = soft;
    player->userData.hardCurrency = hard;
  }
  // Shows the wallet at once, then counts from there.
  void ShowAtOnce(uint64_t soft, uint64_t hard) {
    Wallet(soft, hard);
    // Besides showing the balance, this leaves counting switched on for both currencies, which the
    // UpdateInterface calls that follow in the tests depend on.
    bar->UpdateCurrencyBar();
  }
  // Frames until the count ends, as seconds.
  double SecondsToEnd(bool soft) {
    double seconds = 0;
    // The 10 s limit ends the loop if a count fails to finish, so the test fails on its
    // expectations instead of hanging.
    while ((soft ? bar->SoftCountRunning() : bar->HardCountRunning()) && seconds < 10) {
      Step(kTick);
      seconds += kTick;
    }
    return seconds;
  }

  PlayerData* player = nullptr;
  UICurrencyBar* bar = nullptr;
};

// The pairs sit on both sides of each limit. A step of 100 coins takes 0.75 s and one of 101 takes
// 1.5 s; cash has a middle length of 1 s for steps from 20 to 100. The last case shows that a
// falling count is timed by the size of its step too.
TEST_F(CurrencyBarTest, CountsLastLongerForLargerSteps) {
  struct Case {
    bool soft;
    uint64_t from, to;
    float seconds;
  };
  const Case cases[] = {
      {true, 0, 100, 0.75f}, {true, 0, 101, 1.5f},  {false, 0, 19, 0.75f}, {false, 0, 20, 1.0f},
      {false, 0, 100, 1.0f}, {false, 0, 101, 1.5f}, {true, 101, 0, 1.5f},
  };
  for (const Case& c : cases) {
    // The other currency stays at 0 before and after, so just the counter under test has a step to
    // make.
    ShowAtOnce(c.soft ? c.from : 0, c.soft ? 0 : c.from);
    Wallet(c.soft ? c.to : 0, c.soft ? 0 : c.to);
    bar->UpdateInterface();
    EXPECT_FLOAT_EQ(c.soft ? bar->SoftCountDuration() : bar->HardCountDuration(), c.seconds) << c.from << "->" << c.to;
    // Rising counts bounce until they end; falling ones never do.
    EXPECT_EQ(c.soft ? bar->softCurrencyBouncing : bar->hardCurrencyBouncing, c.to > c.from);
    const double took = SecondsToEnd(c.soft);
    EXPECT_NEAR(took, c.seconds, kTick + 1e-6) << c.from << "->" << c.to;
    EXPECT_EQ(c.soft ? bar->SoftCurrencyValue() : bar->HardCurrencyValue(), c.to);
    EXPECT_FALSE(c.soft ? bar->softCurrencyBouncing : bar->hardCurrencyBouncing);
  }
}

// Half of the step between 10 and 13 is 1.5, so both directions stand at 11.5 and must show 12.
// Rounding away from the start would give 11 on the way down.
TEST_F(CurrencyBarTest, HalfwayThroughACountTheNumberIsRoundedUpBothWays) {
  for (auto [from, to] : {std::pair<uint64_t, uint64_t>{10, 13}, {13, 10}}) {
    ShowAtOnce(0, from);
    Wallet(0, to);
    bar->UpdateInterface();
    // 0.75 s: half of it in frames of 0.05 s is not whole, so step to 0.375 exactly.
    Step(0.375);
    EXPECT_EQ(bar->HardCurrencyText(), "12") << from << "->" << to;
    SecondsToEnd(false);
    EXPECT_EQ(bar->HardCurrencyValue(), to);
  }
}

TEST_F(CurrencyBarTest, SwitchingCountingOffMidwayShowsTheEndAtOnce) {
  ShowAtOnce(0, 0);
  Wallet(500, 40);
  bar->UpdateInterface();
  // 0.2 s is well short of both counts: 500 coins take 1.5 s and 40 cash takes 1 s.
  Step(0.2);
  ASSERT_TRUE(bar->SoftCountRunning());
  bar->SetLerpingSoftCurrencyEnabled(false);
  bar->SetLerpingHardCurrencyEnabled(false);
  EXPECT_EQ(bar->SoftCurrencyText(), "500");
  EXPECT_EQ(bar->HardCurrencyText(), "40");
  EXPECT_FALSE(bar->softCurrencyBouncing);
  EXPECT_FALSE(bar->hardCurrencyBouncing);
  EXPECT_FALSE(bar->SoftCountRunning());
}

TEST_F(CurrencyBarTest, CoinsAboveTheCapShowTheCapAndAPlus) {
  struct Case {
    uint64_t soft;
    const char* shown;
  };
  for (const Case& c : {Case{2000000001, "2,000,000,000+"}, Case{2000000000, "2,000,000,000"}, Case{999, "999"},
                        Case{0, "0"}}) {
    ShowAtOnce(c.soft, 1234567);
    EXPECT_EQ(bar->SoftCurrencyText(), c.shown);
    EXPECT_EQ(bar->HardCurrencyText(), "1,234,567");
  }
  // Counting up across the cap: "+" only on arrival; down below it: gone at once.
  ShowAtOnce(1999999000, 0);
  // The target is capped to 2,000,000,000, so the step is 1000 and lasts 1.5 s; after 0.5 s the
  // count is still under way.
  Wallet(2500000000, 0);
  bar->UpdateInterface();
  Step(0.5);
  ASSERT_TRUE(bar->SoftCountRunning());
  EXPECT_NE(bar->SoftCurrencyText().back(), '+');
  SecondsToEnd(true);
  EXPECT_EQ(bar->SoftCurrencyText(), "2,000,000,000+");
  Wallet(1000, 0);
  bar->UpdateInterface();
  Step(kTick);
  EXPECT_NE(bar->SoftCurrencyText().back(), '+');
}

// Both balances show the same capped number and differ by the "+" alone. A refresh of one currency
// starts no count for that, while a refresh of both does.
TEST_F(CurrencyBarTest, AMarkAloneStartsACountOnlyForBothCounters) {
  ShowAtOnce(2000000000, 0);
  Wallet(2000000001, 0);
  bar->UpdateInterfaceCurrency(true);
  EXPECT_FALSE(bar->SoftCountRunning());
  bar->UpdateInterface();
  EXPECT_TRUE(bar->SoftCountRunning());
}

// The switch holds back refreshes from the wallet; values set directly still reach the counters.
TEST_F(CurrencyBarTest, WithUpdatingOffRefreshesChangeNothingButValuesStillDo) {
  ShowAtOnce(10, 20);
  bar->updateInterfaceEnabled = false;
  Wallet(99, 98);
  bar->UpdateInterface();
  bar->UpdateInterfaceCurrency(true);
  EXPECT_EQ(bar->SoftCurrencyText(), "10");
  EXPECT_FALSE(bar->SoftCountRunning());
  bar->SetSoftCurrencyValue(77);
  bar->SetHardCurrencyValue(66);
  EXPECT_EQ(bar->SoftCurrencyText(), "77");
  EXPECT_EQ(bar->HardCurrencyText(), "66");
}

TEST_F(CurrencyBarTest, UpdateCurrencyBarShowsTheBalanceAtOnceThenCountsAgain) {
  // Counting starts switched off here, so the last two expectations prove that UpdateCurrencyBar
  // turns it on itself.
  bar->LerpingSoftCurrencyEnabled = bar->LerpingHardCurrencyEnabled = false;
  Wallet(300, 30);
  bar->UpdateCurrencyBar();
  EXPECT_EQ(bar->SoftCurrencyText(), "300");
  EXPECT_FALSE(bar->SoftCountRunning());
  EXPECT_TRUE(bar->LerpingSoftCurrencyEnabled);
  EXPECT_TRUE(bar->LerpingHardCurrencyEnabled);
}

// No bar is made in SetUp: it comes into being with the first ShowCurrencyBar, so Parent() may be
// called only after that.
class CurrencyBarManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    CreateWith<PlayerData>("player");
    bars = CreateWith<CurrencyBarManager>("CurrencyBarManager");
    a = CreateObject("AnchorA")->transform();
    b = CreateObject("AnchorB")->transform();
  }
  engine::Transform* Parent() const { return bars->CurrencyBar()->transform()->parent(); }

  CurrencyBarManager* bars = nullptr;
  engine::Transform* a = nullptr;
  engine::Transform* b = nullptr;
};

// The bar moves from A to B and back, with its parent telling which anchor holds it. Going back
// before any move must leave it under A and active.
TEST_F(CurrencyBarManagerTest, BackToPreviousReturnsTheBarToTheAnchorBefore) {
  bars->SetLerpingActiveForBoth(true)->SetUpdateInterfaceEnabled(false);  // nothing to act on yet
  EXPECT_FALSE(bars->HasCurrencyBar());
  bars->ShowCurrencyBar(a, true);
  ASSERT_TRUE(bars->HasCurrencyBar());
  EXPECT_EQ(Parent(), a);
  bars->BackToPrevious();  // never moved: shown again under A
  EXPECT_EQ(Parent(), a);
  EXPECT_TRUE(bars->CurrencyBar()->gameObject()->activeSelf());
  bars->ShowCurrencyBar(b, true);
  EXPECT_EQ(Parent(), b);
  bars->BackToPrevious();
  EXPECT_EQ(Parent(), a);
}

TEST_F(CurrencyBarManagerTest, EnableLerpingForTypeTurnsOnOneCurrencyAndUpdating) {
  bars->ShowCurrencyBar(a, false);
  UICurrencyBar* bar = bars->CurrencyBar();
  for (bool hard : {true, false}) {
    // Both currencies and updating are switched off before each round, so what is on afterwards
    // was turned on by EnableLerpingForType.
    bars->SetLerpingActiveForBoth(false)->SetUpdateInterfaceEnabled(false);
    bars->EnableLerpingForType(hard);
    EXPECT_EQ(bar->LerpingHardCurrencyEnabled, hard);
    EXPECT_EQ(bar->LerpingSoftCurrencyEnabled, !hard);
    EXPECT_TRUE(bar->updateInterfaceEnabled);
  }
}

}  // namespace currency_bar_test
