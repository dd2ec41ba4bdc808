#pragma once
// Time-outs handed out behind a plain timer interface, so that a wrapper of an
// outside service can be tested with a scripted timer.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "services/TimeOut.h"

namespace Vel_ServicesUtils {

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void ResetAndStartTimer() = 0;
  virtual void StopTimer() = 0;
  virtual void SetTimeOutSeconds(float seconds) = 0;
};

class TimerFactory {
 public:
  virtual ~TimerFactory() = default;
  virtual std::unique_ptr<Timer> CreateTimer(const std::string& timerId, engine::Component* component,
                                             std::function<void()> timeoutCallback) = 0;
};

class TimeOutTimerFactory : public TimerFactory {
 public:
  // Runs the callback (when set) and ignores the id.
  class TimeoutListenerWrapper : public TimeOut::TimeOutListener {
   public:
    explicit TimeoutListenerWrapper(std::function<void()> action) : action(std::move(action)) {}
    void OnTimeOut(const std::string&) override {
      if (action) action();
    }
    std::function<void()> action;
  };

  class TimeoutWrapper : public Timer {
   public:
    TimeoutWrapper(const std::string& timerId, engine::Component* component, std::function<void()> callback);
    void ResetAndStartTimer() override { timeout.StartTimeOut(); }
    void StopTimer() override { timeout.StopTimeOut(); }
    void SetTimeOutSeconds(float seconds) override { timeout.SetTimeOutSeconds(seconds); }

    TimeoutListenerWrapper listener;
    TimeOut::TimeOut timeout;
  };

  std::unique_ptr<Timer> CreateTimer(const std::string& timerId, engine::Component* component,
                                     std::function<void()> timeoutCallback) override;
};

}  // namespace Vel_ServicesUtils
