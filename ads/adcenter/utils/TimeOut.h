#pragma once
// One-shot timers on the game clock. Each runs as a routine on an engine
// component, so it only counts while that component's routines run, and it
// never fires after StopTimer.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Adcenter::Utils {

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void ResetAndStartTimer() = 0;
  virtual void StopTimer() = 0;
  virtual void SetTimeOutSeconds(float seconds) = 0;
};

class TimeOutListener {
 public:
  virtual ~TimeOutListener() = default;
  virtual void OnTimeOut(const std::string& timeoutId) = 0;
};

class TimerFactory {
 public:
  virtual ~TimerFactory() = default;
  virtual std::shared_ptr<Timer> CreateTimer(const std::string& timerId, engine::Component* component,
                                             std::function<void()> timeoutCallback) = 0;
};

class TimeOut : public std::enable_shared_from_this<TimeOut> {
 public:
  float timeoutSeconds = 30.0f;
  std::string id;
  engine::Ref<engine::Component> component;
  std::shared_ptr<TimeOutListener> listener;

  void StartTimeOut();
  void StopTimeOut();
  bool IsRunning() const { return running_; }

 private:
  // The running routine keeps its timer alive until it fires or is stopped.
  static engine::Routine DoTimeOut(std::shared_ptr<TimeOut> self, float seconds, uint64_t generation);
  engine::RoutineHandle routine_{};
  bool running_ = false;
  uint64_t generation_ = 0;
};

// A TimeOut seen as a Timer: its listener runs the callback and ignores the id.
class TimeoutWrapper : public Timer {
 public:
  explicit TimeoutWrapper(std::shared_ptr<TimeOut> timeOut) : timeOut_(std::move(timeOut)) {}
  ~TimeoutWrapper() override;
  void ResetAndStartTimer() override { timeOut_->StartTimeOut(); }
  void StopTimer() override { timeOut_->StopTimeOut(); }
  void SetTimeOutSeconds(float seconds) override { timeOut_->timeoutSeconds = seconds; }

 private:
  std::shared_ptr<TimeOut> timeOut_;
};

class TimeOutTimerFactory : public TimerFactory {
 public:
  std::shared_ptr<Timer> CreateTimer(const std::string& timerId, engine::Component* component,
                                     std::function<void()> timeoutCallback) override;
};

}  // namespace Adcenter::Utils
