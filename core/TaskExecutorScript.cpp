/*
 * Collects tasks from any thread and runs them on the main thread. Producers spin until they get
 * the lock, while RunPass gives up when it is busy and leaves the queue for a later frame.
 */
#include "core/TaskExecutorScript.h"

#include "engine/TypeRegistry.h"

TaskExecutorScript* TaskExecutorScript::Instance() { return taskExecutorInstance_.load(); }

void TaskExecutorScript::Awake() {
  Manager<TaskExecutorScript>::Awake();
  // Registered once per process, however many executors wake.
  static const bool resetRegistered =
      (engine::OnEngineReset([] { taskExecutorInstance_.store(nullptr); }), true);
  (void)resetRegistered;
  taskExecutorInstance_.store(this);
}

void TaskExecutorScript::OnDestroy() {
  Manager<TaskExecutorScript>::OnDestroy();
  TaskExecutorScript* self = this;
  // Clears the pointer only if it still names this object, so a newer executor stays registered.
  taskExecutorInstance_.compare_exchange_strong(self, nullptr);
}

void TaskExecutorScript::LockSpinning() {
  // Producers never sleep here: the main thread holds the lock only for one
  // queue operation.
  while (!queueLock_.try_lock()) {
  }
}

void TaskExecutorScript::ScheduleTask(Task newTask) {
  LockSpinning();
  // Growing the queue can throw, and a lock left held would stall every producer.
  try {
    TaskQueue.push_back(std::move(newTask));
    queueCount_.store(static_cast<int32_t>(TaskQueue.size()), std::memory_order_relaxed);
  } catch (...) {
    queueLock_.unlock();
    throw;
  }
  queueLock_.unlock();
}

void TaskExecutorScript::ResetQueue() {
  LockSpinning();
  if (!TaskQueue.empty()) TaskQueue.clear();
  queueCount_.store(0, std::memory_order_relaxed);
  queueLock_.unlock();
}

void TaskExecutorScript::RunPass() {
  // Zero also ends the loop in RunQueuedTasks when the lock is busy.
  remainingItemsCount_ = 0;
  if (!queueLock_.try_lock()) return;
  Task task;
  bool taken = false;
  if (!TaskQueue.empty()) {
    task = std::move(TaskQueue.front());
    TaskQueue.pop_front();
    taken = true;
    remainingItemsCount_ = static_cast<int32_t>(TaskQueue.size());
    queueCount_.store(remainingItemsCount_, std::memory_order_relaxed);
  }
  // Released before the task runs, so a task may schedule another without blocking itself.
  queueLock_.unlock();
  if (taken && task) task();
}

void TaskExecutorScript::RunQueuedTasks() {
  sw_.Start();
  try {
    RunPass();
    while (remainingItemsCount_ >= 1 &&
           MAX_EXECUTE_TIME_PER_FRAME > static_cast<float>(sw_.ElapsedMilliseconds())) {
      RunPass();
    }
  } catch (...) {
    // The next frame's budget must start from zero after a throwing task too.
    sw_.Reset();
    throw;
  }
  sw_.Reset();
}

ENGINE_REGISTER_TYPE(TaskExecutorScript, engine::Component);
