/*
 * Drives a queue of tasks frame by frame through the engine fixture and checks which tasks run in
 * which frame. Tasks go in through ScheduleTask and run inside Step, which stops starting new ones
 * once the frame's millisecond is spent. That time is read from ticks_, which only the tests move,
 * so the results don't depend on the speed of the machine. Other cases change the queue from
 * inside a task, throw from one, or post from several threads.
 */
#include "core/TaskExecutorScript.h"

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TimeSpan.h"
#include "testing/EngineFixture.h"

namespace {

class TaskExecutorScriptTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    executor_ = CreateWith<TaskExecutorScript>("TaskExecutorScript");
    // A manual stopwatch: tasks move it on when they want to take time.
    executor_->SetStopwatchClock([this] { return ticks_; });
    Step();  // Start has run
  }
  // ticks_ counts TimeSpan ticks, not milliseconds, so the amount is scaled here.
  void SpendMilliseconds(int64_t ms) { ticks_ += ms * platform::TimeSpan::TicksPerMillisecond; }

  TaskExecutorScript* executor_ = nullptr;
  int64_t ticks_ = 0;
};

TEST_F(TaskExecutorScriptTest, RegistersItselfAsTheInstance) {
  EXPECT_EQ(TaskExecutorScript::Instance(), executor_);
  EXPECT_EQ(Manager<TaskExecutorScript>::Get(), executor_);
  Restart();
  EXPECT_EQ(TaskExecutorScript::Instance(), nullptr);
}

TEST_F(TaskExecutorScriptTest, WithinTheFirstMillisecondEveryWaitingTaskRuns) {
  std::vector<int> ran;
  for (int i = 0; i < 5; ++i) executor_->ScheduleTask([&ran, i] { ran.push_back(i); });
  executor_->ScheduleTask(Task());  // empty: skipped, still a pass
  // The empty task takes a place in the queue too, hence 5 + 1.
  EXPECT_EQ(executor_->QueueCount(), 6);
  Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(executor_->QueueCount(), 0);
}

TEST_F(TaskExecutorScriptTest, SlowFirstTaskLeavesTheRestForLaterFramesInOrder) {
  std::vector<int> ran;
  // Task 0 spends the whole millisecond, so 1 and 2 wait. Task 1 overspends with 5 ms, so 2 needs
  // a third frame.
  executor_->ScheduleTask([&] {
    ran.push_back(0);
    SpendMilliseconds(1);
  });
  executor_->ScheduleTask([&] {
    ran.push_back(1);
    SpendMilliseconds(5);
  });
  executor_->ScheduleTask([&] { ran.push_back(2); });
  Step();
  EXPECT_EQ(ran, std::vector<int>{0});
  EXPECT_EQ(executor_->remainingItemsCount(), 2);
  Step();  // the first task of a frame runs whatever it costs
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST_F(TaskExecutorScriptTest, TaskPostedByTheOnlyWaitingTaskRunsNextFrame) {
  int second = 0;
  executor_->ScheduleTask([&] { executor_->ScheduleTask([&] { ++second; }); });
  Step();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(executor_->QueueCount(), 1);
  Step();
  EXPECT_EQ(second, 1);
}

TEST_F(TaskExecutorScriptTest, ResetQueueFromATaskDropsTheRest) {
  int later = 0;
  executor_->ScheduleTask([&] { executor_->ResetQueue(); });
  executor_->ScheduleTask([&] { ++later; });
  Step();
  // Extra frames tell a dropped task from one that was merely delayed.
  StepFrames(3);
  EXPECT_EQ(later, 0);
  executor_->ResetQueue();  // on an empty queue
  executor_->ScheduleTask([&] { ++later; });
  Step();
  EXPECT_EQ(later, 1);
}

TEST_F(TaskExecutorScriptTest, ThrowingTaskLeavesTheStepAndTheRestRunLater) {
  int later = 0;
  executor_->ScheduleTask([] { throw std::runtime_error("task failed"); });
  executor_->ScheduleTask([&] { ++later; });
  // The exception ends up in the log and closes the frame, so the second task waits although no
  // time was spent.
  Step();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "task failed"));
  EXPECT_EQ(later, 0);
  Step();
  EXPECT_EQ(later, 1);
}

TEST_F(TaskExecutorScriptTest, ManyThreadsPostingEachTaskRunsOnceInPerThreadOrder) {
  constexpr int kThreads = 8;
  constexpr int kPosts = 10000;
  // Filled without a lock, which holds only while tasks run on the thread that calls Step;
  // runsOffMain checks exactly that.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::atomic<int>> runsOffMain(1);
  const auto mainId = std::this_thread::get_id();
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        executor_->ScheduleTask([&, t, i] {
          if (std::this_thread::get_id() != mainId) ++runsOffMain[0];
          seen[t].push_back(i);
        });
      }
    });
  }
  // Frames run while the producers post.
  for (int frame = 0; frame < 200; ++frame) Step();
  // Join before draining: while a producer is still posting, a count of 0 doesn't mean the work is
  // done.
  for (auto& p : producers) p.join();
  // With at least one task run per frame, 8 * 10000 frames are enough; the bound keeps a stuck
  // queue from looping forever.
  for (int frame = 0; frame < kThreads * kPosts && executor_->QueueCount() > 0; ++frame) Step();

  EXPECT_EQ(executor_->QueueCount(), 0);
  EXPECT_EQ(runsOffMain[0].load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts)) << "thread " << t;
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

}  // namespace
