/*
 * Drives the scheduler through engine frames and checks what ran, in which order and in which
 * frame. Actions are queued with the static Add, then Step or StepSeconds lets Update work through
 * the list. The tests cover the per-frame budget, delays on scaled time, the route an error takes,
 * adds made from inside an action, and survival across a scene load.
 */
#include "core/Scheduler.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "testing/EngineFixture.h"

namespace {

class SchedulerTest : public EngineFixture {};

TEST_F(SchedulerTest, FortyDueActionsRunThirtyThenTen) {
  std::vector<int> ran;
  for (int i = 0; i < 40; ++i) Scheduler::Add([&ran, i] { ran.push_back(i); }, 0.0f);
  Step();
  ASSERT_EQ(ran.size(), 30u);
  // Records are taken from the front of the list, so the budget cuts off the latest ones, 30 to
  // 39.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
  Step();
  ASSERT_EQ(ran.size(), 40u);
  EXPECT_EQ(ran.back(), 39);
  EXPECT_EQ(Manager<Scheduler>::Get()->PendingCount(), 0u);
}

TEST_F(SchedulerTest, ActionsNotDueCostNoBudgetAndRunOnScaledTime) {
  std::vector<int> ran;
  // Queued first, this record sits at the front, and Update has to step over it to reach the 30
  // that are due.
  Scheduler::Add([&] { ran.push_back(-1); }, 0.5f);
  for (int i = 0; i < 30; ++i) Scheduler::Add([&ran, i] { ran.push_back(i); }, 0.0f);
  Step();
  EXPECT_EQ(ran.size(), 30u);  // the waiting one did not use the budget
  engine::Time::SetTimeScale(0.0f);
  StepFrames(60);  // paused game time: never due
  EXPECT_EQ(ran.size(), 30u);
  engine::Time::SetTimeScale(1.0f);
  // 0.6 s of game time passes the 0.5 s delay.
  StepSeconds(0.6);
  ASSERT_EQ(ran.size(), 31u);
  EXPECT_EQ(ran.back(), -1);
}

TEST_F(SchedulerTest, ErrorsGoToTheCallbackOrTheLog) {
  // Starts out non-null, so the null check alone proves nothing; the call count shows that the
  // callback ran.
  std::exception_ptr seen = std::make_exception_ptr(std::runtime_error("unset"));
  int calls = 0;
  Scheduler::Add([] { throw std::runtime_error("boom"); }, 0.0f, [&](std::exception_ptr e) {
    seen = e;
    ++calls;
  });
  Step();
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(seen);
  EXPECT_THROW(std::rethrow_exception(seen), std::runtime_error);
  // An error handed to a callback is not logged as well.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Scheduler Handled Exception"), 0u);

  Scheduler::Add([] { throw std::runtime_error("bang"); }, 0.0f);
  Step();
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Scheduler Handled Exception: bang"), 1u);

  // A clean action and an absent one both report no error.
  std::vector<bool> clean;
  Scheduler::Add([] {}, 0.0f, [&](std::exception_ptr e) { clean.push_back(e == nullptr); });
  Scheduler::Add(Scheduler::Action{}, 0.0f, [&](std::exception_ptr e) { clean.push_back(e == nullptr); });
  Step();
  EXPECT_EQ(clean, (std::vector<bool>{true, true}));
}

TEST_F(SchedulerTest, AddActionRunsInOrderAndNestedAddsRunInTheSameFrame) {
  std::vector<int> ran;
  Scheduler::Add(std::vector<Scheduler::Action>{[&] { ran.push_back(1); },
                                                [&] {
                                                  ran.push_back(2);
                                                  // Appended while Update is looping: the list length
                                                  // is read again, and a delay of 0 is due at the same
                                                  // time value.
                                                  Scheduler::Add([&] { ran.push_back(3); }, 0.0f);
                                                }});
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, BudgetComesFromSceneData) {
  Scheduler* scheduler = CreateWith<Scheduler>("Scheduler");
  scheduler->SetActionsPerFrame(2);
  int count = 0;
  for (int i = 0; i < 5; ++i) Scheduler::Add([&] { ++count; }, 0.0f);
  Step();
  EXPECT_EQ(count, 2);
  StepFrames(2);
  // With a budget of 2, five actions finish as 2, 2 and 1 over three frames.
  EXPECT_EQ(count, 5);
}

// Made on first use, the scheduler outlives the scene it was made in: its
// waiting actions still run, and later ones are still taken.
TEST_F(SchedulerTest, ASchedulerMadeOnFirstUseOutlivesASceneChange) {
  std::vector<int> ran;
  Scheduler::Add([&] { ran.push_back(1); }, 0.5f);
  Step();
  ASSERT_TRUE(engine::SceneManager::LoadScene("tests/layers"));
  Step();
  Scheduler::Add([&] { ran.push_back(2); }, 0.0f);
  StepSeconds(0.6);
  // The later action has no delay, so it runs before the one still waiting out its 0.5 s.
  EXPECT_EQ(ran, (std::vector<int>{2, 1}));
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "scheduled action dropped"), 0u);
}

}  // namespace
