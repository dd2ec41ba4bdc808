#pragma once
// The main-thread task queue. Any thread posts tasks; once per frame (Update)
// the executor runs them first in, first out: the first waiting task always,
// more only while the stopwatch still reads 0 whole milliseconds. The budget
// constant is compared with whole milliseconds on purpose: callers are used
// to a frame taking one task plus whatever fits in the first millisecond.

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

#include "core/Manager.h"
#include "core/Task.h"
#include "platform/Stopwatch.h"

class TaskExecutorScript : public Manager<TaskExecutorScript> {
 public:
  static constexpr float MAX_EXECUTE_TIME_PER_FRAME = 0.008f;

  // The registered executor, null until one has been created.
  static TaskExecutorScript* Instance();

  // Any thread. A momentary count, read without the lock.
  int32_t QueueCount() const { return queueCount_.load(std::memory_order_relaxed); }
  // Any thread: appends at the tail (empty tasks too).
  void ScheduleTask(Task newTask);
  // Any thread: drops every waiting task.
  void ResetQueue();

  // One frame's step (main thread). A throwing task leaves the step; the
  // tasks behind it run from the next frame on.
  void RunQueuedTasks();
  int32_t remainingItemsCount() const { return remainingItemsCount_; }

  void Awake() override;
  void Update() override { RunQueuedTasks(); }
  void OnDestroy() override;

  // The stopwatch's clock, for tests of the budget.
  void SetStopwatchClock(platform::Stopwatch::Clock clock) { sw_ = platform::Stopwatch(std::move(clock)); }

 private:
  void LockSpinning();
  // One pass: true when a task was taken (it has run by then).
  void RunPass();

  std::deque<Task> TaskQueue;
  std::mutex queueLock_;
  std::atomic<int32_t> queueCount_{0};
  platform::Stopwatch sw_;
  int32_t remainingItemsCount_ = 0;

  static inline std::atomic<TaskExecutorScript*> taskExecutorInstance_{nullptr};
};
