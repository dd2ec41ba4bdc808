/*
 * Tests probability trigger points on their own, with parameters fixed by small lambdas, and then
 * the manager inside an engine fixture. Recording classes note the calls they receive, so a test
 * can compare what was asked and in which order. A test that lends the manager a local provider
 * sets the pointer back to null at its end, because the manager outlives that local.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/interstitials/FakeInterstitialsImplementation.h"
#include "ads/interstitials/InterstitialsManager.h"
#include "ads/interstitials/ProbabilityTriggerPoint.h"
#include "ads/interstitials/UnconditionedTriggerPoint.h"
#include "testing/EngineFixture.h"

namespace interstitial_triggers_test {

using Vel_Interstitials::InterstitialsManager;
using Vel_Interstitials::TriggerPoints::ProbabilityTriggerPoint;
using Vel_Interstitials::TriggerPoints::TriggerPoint;
using Vel_Interstitials::TriggerPoints::UnconditionedTriggerPoint;
using Getter = ProbabilityTriggerPoint::ParametersGetter;

// Builds an enabled getter with constant answers; the numbers are captured by copy, so the lambdas
// stay valid after this function returns.
Getter Params(int32_t probability, int32_t min, int32_t max) {
  return Getter([] { return true; }, [probability] { return probability; }, [min] { return min; }, [max] { return max; });
}

// Works on the caller's point, so its counter carries on from one batch of calls to the next.
std::vector<bool> Calls(TriggerPoint& point, int32_t n) {
  std::vector<bool> out;
  for (int32_t i = 0; i < n; ++i) out.push_back(point.OnTrigger());
  return out;
}

TEST(ProbabilityTriggerPointTest, ItWaitsItsDrawnCallsThenFiresAndWaitsAgain) {
  // 101 in 101: every draw fires, so only the wait shows.
  ProbabilityTriggerPoint point("match_end", Params(101, 3, 3));
  // With a minimum and maximum of 3, only 3 can be drawn.
  EXPECT_EQ(point.counterRandom, 3);
  // Calls one and two wait and the third fires, which sets the counter back to 0; calls four and
  // five wait again and the sixth fires.
  EXPECT_EQ(Calls(point, 6), (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_EQ(point.counter, 0);
}

TEST(ProbabilityTriggerPointTest, AProbabilityOfAHundredStillMissesOneDrawInAHundredAndOne) {
  // A wait of 0 makes each call a draw.
  ProbabilityTriggerPoint point("page", Params(100, 0, 0));
  int32_t fired = 0;
  for (int32_t i = 0; i < 3000; ++i) fired += point.OnTrigger() ? 1 : 0;
  // One miss in 101 draws gives about 30 misses in 3000, so roughly 2970 hits are expected. A run
  // without a miss, which would fail here, has odds of about one in ten million million.
  EXPECT_LT(fired, 3000);
  EXPECT_GT(fired, 2800);
}

TEST(ProbabilityTriggerPointTest, DisabledOrImpossiblePointsNeverFire) {
  ProbabilityTriggerPoint never("zero", Params(0, 0, 0));
  EXPECT_EQ(Calls(never, 50), std::vector<bool>(50, false));
  EXPECT_EQ(never.counter, 50) << "a miss keeps counting";

  // Without its enabled callback a point neither fires nor counts.
  ProbabilityTriggerPoint off("off", Getter({}, [] { return 101; }, [] { return 0; }, [] { return 0; }));
  // The probability of 101 would fire on each call, so these misses can come only from the missing
  // enabled callback.
  EXPECT_EQ(Calls(off, 5), std::vector<bool>(5, false));
  EXPECT_EQ(off.counter, 0);
}

TEST(ProbabilityTriggerPointTest, ParametersHaveTheirDefaultsAndText) {
  // Has no callbacks at all, so the next four checks read the fallback values.
  const Getter none;
  EXPECT_FALSE(none.IsEnabled());
  EXPECT_EQ(none.Probability(), 100);
  EXPECT_EQ(none.CounterRandomMin(), 0);
  EXPECT_EQ(none.CounterRandomMax(), 0);
  // Although each single value has a fallback, the text form throws when the callbacks are
  // missing.
  EXPECT_THROW((void)none.ToString(), std::logic_error);
  EXPECT_EQ(Params(40, 2, 6).ToString(), "isEnabled: True - probability: 40 - counterRandomMin: 2 - counterRandomMax: 6");
  // A maximum below the minimum draws the minimum.
  ProbabilityTriggerPoint inverted("inverted", Params(101, 5, 2));
  EXPECT_EQ(inverted.counterRandom, 5);
  // Set by hand to a nonzero value, so a reset that cleared the counter would be noticed below.
  inverted.counter = 4;
  inverted.Reset();
  EXPECT_EQ(inverted.counterRandom, 5);
  EXPECT_EQ(inverted.counter, 4) << "a reset only draws again";
}

// A provider that records what the manager asks of it.
class RecordingProvider : public Vel_Interstitials::Implementations::InterstitialsImplementation {
 public:
  // Ready at all times, unlike the fake provider that Awake installs.
  bool InterstitialIsReady() const override { return true; }
  void Initialize() override {}
  void ShowInterstitial() override { heard.push_back("show"); }
  void SetInterstitialDismissedCallback(Vel_Interstitials::Implementations::InterstitialDismissed) override {}
  void OnInterstitialsLocked() override { heard.push_back("locked"); }
  void OnInterstitialsUnlocked() override { heard.push_back("unlocked"); }
  // Shows and lock changes share one list, so their relative order can be checked.
  std::vector<std::string> heard;
};

// Answers the manager's two questions from plain flags and logs each one, which reveals when a
// question was skipped.
class TestManager : public InterstitialsManager {
 public:
  bool InterstitialCanBePresented() const override {
    asked.push_back("presentable");
    return presentable;
  }
  bool AreInterstitialsEnabled() const override {
    asked.push_back("enabled");
    return enabled;
  }
  void OnInterstitialDismissed() override {}
  bool enabled = true, presentable = true;
  // Mutable because the questions that write to it are const.
  mutable std::vector<std::string> asked;
};

// Counts the calls that reach it.
class CountingPoint : public TriggerPoint {
 public:
  // Resets are counted apart from triggers, and a trigger always agrees, so whether an advert is
  // shown depends on the manager alone.
  void Reset() override { ++resets; }
  bool OnTrigger() override {
    ++calls;
    return true;
  }
  int32_t calls = 0, resets = 0;
};

class InterstitialsManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager_ = CreateWith<TestManager>("Interstitials");
  }
  TestManager* manager_ = nullptr;
};

TEST_F(InterstitialsManagerTest, TheFakeProviderIsNeverReadyAndShowsNothing) {
  EXPECT_EQ(InterstitialsManager::instance(), manager_);
  ASSERT_NE(manager_->GetComponent<Vel_Interstitials::Implementations::FakeInterstitialsImplementation>(), nullptr);
  EXPECT_FALSE(manager_->InterstitialIsReady());
  manager_->AddTriggerPoint("always", std::make_shared<UnconditionedTriggerPoint>("always"));
  manager_->TriggerInterstitial("always");
  EXPECT_FALSE(manager_->InterstitialIsReady());
}

TEST_F(InterstitialsManagerTest, APointIsConsultedOnlyWhileEnabledPresentableAndUnlocked) {
  RecordingProvider provider;
  // Takes the place of the fake provider that Awake installed.
  manager_->implementation = &provider;
  auto point = std::make_shared<CountingPoint>();
  manager_->AddTriggerPoint("menu", point);

  manager_->enabled = false;
  manager_->TriggerInterstitial("menu");
  // The disabled answer ends the check at once, so the second question is not asked.
  EXPECT_EQ(manager_->asked, (std::vector<std::string>{"enabled"}));
  manager_->enabled = true;
  manager_->presentable = false;
  manager_->asked.clear();
  manager_->TriggerInterstitial("menu");
  EXPECT_EQ(manager_->asked, (std::vector<std::string>{"enabled", "presentable"}));
  manager_->presentable = true;
  manager_->LockInterstitials();
  manager_->TriggerInterstitial("menu");
  // All three attempts so far were stopped before the point: one while disabled, one while not
  // presentable and one while locked.
  EXPECT_EQ(point->calls, 0);
  manager_->UnlockInterstitials();

  // An unknown name finds no point, so the provider is not asked to show anything.
  manager_->TriggerInterstitial("nowhere");
  manager_->TriggerInterstitial("menu");
  EXPECT_EQ(point->calls, 1);
  // Of all the requests above, just the last one led to a show.
  EXPECT_EQ(provider.heard, (std::vector<std::string>{"locked", "unlocked", "show"}));
  manager_->implementation = nullptr;
}

TEST_F(InterstitialsManagerTest, ANameHoldsOnePointAndResetsReachEveryPoint) {
  auto first = std::make_shared<CountingPoint>();
  auto second = std::make_shared<CountingPoint>();
  auto other = std::make_shared<CountingPoint>();
  manager_->AddTriggerPoint("a", first);
  manager_->AddTriggerPoint("b", other);
  // Reuses the name "a"; the test's own pointer keeps the replaced point alive, so its reset count
  // can still be read.
  manager_->AddTriggerPoint("a", second);
  EXPECT_EQ(manager_->GetInterstitialTrigger("a"), second.get());
  EXPECT_EQ(manager_->GetInterstitialTrigger("c"), nullptr);
  manager_->ResetTriggerPoints();
  // The replaced point is no longer in the list, so the reset passes it by.
  EXPECT_EQ(first->resets, 0);
  EXPECT_EQ(second->resets, 1);
  EXPECT_EQ(other->resets, 1);
}

// Each lock needs its own unlock; the provider hears the first lock and the last unlock.
TEST_F(InterstitialsManagerTest, InterstitialsStayLockedUntilEveryLockIsReleased) {
  RecordingProvider provider;
  manager_->implementation = &provider;
  manager_->LockInterstitials();
  manager_->LockInterstitials();
  manager_->UnlockInterstitials();
  EXPECT_TRUE(manager_->InterstitialsAreLocked());
  // Two locks less one unlock leave 1.
  EXPECT_EQ(manager_->lockCounter(), 1);
  manager_->UnlockInterstitials();
  EXPECT_FALSE(manager_->InterstitialsAreLocked());
  // One unlock more than there were locks: the count stays at 0 and the provider hears nothing
  // further.
  manager_->UnlockInterstitials();
  EXPECT_EQ(manager_->lockCounter(), 0);
  EXPECT_EQ(provider.heard, (std::vector<std::string>{"locked", "unlocked"}));
  manager_->implementation = nullptr;
}

}  // namespace interstitial_triggers_test
