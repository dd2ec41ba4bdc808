/*
 * Puts a TimeOut and its callback into one heap object that callers hold as a plain Timer.
 */
#include "services/TimerFactory.h"

namespace Vel_ServicesUtils {

TimeOutTimerFactory::TimeoutWrapper::TimeoutWrapper(const std::string& timerId, engine::Component* component,
                                                    std::function<void()> callback)
    : listener(std::move(callback)), timeout(timerId) {
  timeout.SetComponent(component);
  // The time-out is given a pointer into this wrapper, so the wrapper must stay at one address.
  timeout.SetTimeOutListener(&listener);
}

std::unique_ptr<Timer> TimeOutTimerFactory::CreateTimer(const std::string& timerId, engine::Component* component,
                                                        std::function<void()> timeoutCallback) {
  return std::make_unique<TimeoutWrapper>(timerId, component, std::move(timeoutCallback));
}

}  // namespace Vel_ServicesUtils
