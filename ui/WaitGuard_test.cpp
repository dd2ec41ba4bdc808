/*
 * Steps the engine's clock under guards with short deadlines and compares what the guard says,
 * what the shared list holds and whether UIRoot lets inputs through. Several cases also read the
 * log, since a time-out has to leave a warning that names its reason. The rest cover ownership:
 * moves, repeated holds, a time-out that holds again and a guard kept across an engine restart.
 */
#include "ui/WaitGuard.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"

namespace {

class WaitGuardTest : public EngineFixture {};

TEST_F(WaitGuardTest, InputsStayOffUntilEveryGuardLetsGo) {
  EXPECT_TRUE(UIRoot::InputsEnabled());
  // A unique_ptr here and an optional below let the test end each guard at a chosen point instead
  // of at the end of the scope.
  auto answer = std::make_unique<WaitGuard>("bag answer", 10.0);
  std::optional<WaitGuard> video;
  video.emplace("video advert", 10.0);
  EXPECT_FALSE(UIRoot::InputsEnabled());

  answer->Release();
  answer->Release();  // a second exit of the same wait changes nothing
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "the other wait still holds";

  video.reset();  // its page went away
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_TRUE(WaitGuard::Active().empty());
}

TEST_F(WaitGuardTest, PastItsDeadlineAGuardFreesItselfAndTellsItsOwnerOnce) {
  int32_t timeouts = 0;
  WaitGuard guard("cup reward bundles", 2.0, [&] { ++timeouts; });
  StepSeconds(1.9);
  ASSERT_TRUE(guard.Holds());
  const auto active = WaitGuard::Active();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0].reason, "cup reward bundles");
  EXPECT_DOUBLE_EQ(active[0].deadline, 2.0);
  EXPECT_NEAR(active[0].age, 1.9, 0.02);

  // 1.9 + 0.2 = 2.1 s, just past the 2.0 s deadline.
  StepSeconds(0.2);
  EXPECT_FALSE(guard.Holds());
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_EQ(timeouts, 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "cup reward bundles"));
  EXPECT_EQ(log().ErrorCount(), 0u);

  // The record left the list together with its callback, so neither more time nor a late Release()
  // can run it again.
  StepSeconds(5.0);
  guard.Release();
  EXPECT_EQ(timeouts, 1);
}

TEST_F(WaitGuardTest, AnAnswerInTimeNeverRunsTheTimeOut) {
  bool timedOut = false;
  WaitGuard guard("entry purchase", 1.0, [&] { timedOut = true; });
  StepSeconds(0.5);
  guard.Release();
  // 3.5 s in all, well past the 1.0 s deadline, but the release erased the callback with the
  // record.
  StepSeconds(3.0);
  EXPECT_FALSE(timedOut);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "entry purchase"));
}

TEST_F(WaitGuardTest, APausedGameStillTimesItsWaitsOut) {
  engine::Time::SetTimeScale(0.0f);
  WaitGuard guard("paused wait", 1.0);
  // Scaled time stands still at scale 0, so expiry after 1.2 s shows that the age comes from the
  // unscaled clock.
  StepSeconds(1.2);
  EXPECT_FALSE(guard.Holds());
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(WaitGuardTest, ATimeOutMayHoldForItsNextWait) {
  WaitGuard guard;
  int32_t tries = 0;
  // Refers to itself by reference, so the variable has to outlive the steps that may call it. The
  // first expiry makes `tries` 1 and holds again, the second makes it 2 and stops.
  std::function<void()> retry = [&] {
    if (++tries < 2) guard.Hold("retry", 1.0, retry);
  };
  guard.Hold("first try", 1.0, retry);
  StepSeconds(1.1);
  EXPECT_TRUE(guard.Holds());
  EXPECT_EQ(guard.reason(), "retry");
  StepSeconds(1.1);
  EXPECT_FALSE(guard.Holds());
  EXPECT_EQ(tries, 2);
}

TEST_F(WaitGuardTest, MovingAGuardKeepsOneHoldAndHoldingAgainDropsTheOld) {
  WaitGuard first("token request", 5.0);
  WaitGuard moved = std::move(first);
  { WaitGuard gone = std::move(first); }  // the emptied one holds nothing to drop
  EXPECT_TRUE(moved.Holds());
  EXPECT_FALSE(first.Holds());  // NOLINT(bugprone-use-after-move)

  // Replaces the "token request" record rather than adding one, so the list still has a single
  // entry.
  moved.Hold("video shown", 5.0);
  const auto active = WaitGuard::Active();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0].reason, "video shown");

  WaitGuard other("other", 5.0);
  // Two records exist before this line; the assignment drops "video shown" and takes over the
  // record of `other`.
  moved = std::move(other);
  ASSERT_EQ(WaitGuard::Active().size(), 1u);
  EXPECT_EQ(WaitGuard::Active()[0].reason, "other");
}

TEST_F(WaitGuardTest, WithoutADeadlineOfItsOwnTheDefaultIsUsedAndLogged) {
  WaitGuard guard("friend list");
  ASSERT_EQ(WaitGuard::Active().size(), 1u);
  EXPECT_DOUBLE_EQ(WaitGuard::Active()[0].deadline, WaitGuard::kDefaultDeadline);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "friend list: no deadline of its own"));

  // `guard` still holds, so the new record comes second in the list, at index 1.
  WaitGuard unbounded("unbounded", 0.0);
  EXPECT_DOUBLE_EQ(WaitGuard::Active()[1].deadline, WaitGuard::kDefaultDeadline);
}

TEST_F(WaitGuardTest, AGuardThatOutlivesItsEngineCannotFreeTheNextOnes) {
  auto stale = std::make_unique<WaitGuard>("before restart", 5.0);
  Restart();
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(stale->Holds());
  WaitGuard fresh("after restart", 5.0);
  // Its destructor releases the old id. Ids go on counting across restarts, so that id cannot
  // match the record of `fresh`.
  stale.reset();
  EXPECT_TRUE(fresh.Holds());
  EXPECT_FALSE(UIRoot::InputsEnabled());
}

// A wait asked for again (each frame, say) is still one guard, and the default bounds it.
TEST_F(WaitGuardTest, TheOldSwitchHoldsOneBoundedGuard) {
  WaitGuard guard;
  guard.Hold("application out of focus");
  guard.Hold("application out of focus");
  ASSERT_EQ(WaitGuard::Active().size(), 1u);
  EXPECT_FALSE(UIRoot::InputsEnabled());
  guard.Release();
  EXPECT_TRUE(UIRoot::InputsEnabled());

  guard.Hold("application out of focus");
  // 30.1 s, just past the default of 30 s.
  StepSeconds(WaitGuard::kDefaultDeadline + 0.1, 0.1);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "application out of focus"));
}

}  // namespace
