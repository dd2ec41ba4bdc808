#pragma once
// The analytics collector's scheduler for journeys: uploads run on the pool as
// in the shipped client; only the 5-second timer waits until the test fires it.

#include <functional>
#include <mutex>
#include <utility>

#include "analytics/Halvard.h"
#include "platform/ThreadPool.h"

namespace freekick::testing {

class ManualCollectorScheduler : public Quillon::Halvard::Scheduler {
 public:
  void Arm(int32_t, std::function<void()> run) override {
    std::lock_guard lock(mutex_);
    timer_ = std::move(run);
  }
  void Disarm() override {
    std::lock_guard lock(mutex_);
    timer_ = nullptr;
  }
  void RunTask(std::function<void()> task) override { platform::ThreadPool::Shared().Queue(std::move(task)); }
  // Runs the armed timer's upload on the pool; false when none is armed.
  bool Fire() {
    std::function<void()> run;
    {
      std::lock_guard lock(mutex_);
      run = std::move(timer_);
      timer_ = nullptr;
    }
    if (!run) return false;
    platform::ThreadPool::Shared().Queue(std::move(run));
    return true;
  }

 private:
  std::mutex mutex_;
  std::function<void()> timer_;
};

}  // namespace freekick::testing
