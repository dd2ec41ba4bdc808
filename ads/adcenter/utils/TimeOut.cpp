/*
 * A start ends the previous run, takes a new generation number and gives the host component a
 * routine that compares the game clock with its start once per frame. Each start and stop changes
 * the shared generation, which is how a routine still in flight learns that it is stale and ends
 * without calling the listener.
 */
#include "ads/adcenter/utils/TimeOut.h"

#include "core/TimeManager.h"

namespace Adcenter::Utils {

namespace {

class TimeoutListenerWrapper : public TimeOutListener {
 public:
  explicit TimeoutListenerWrapper(std::function<void()> callback) : callback_(std::move(callback)) {}
  void OnTimeOut(const std::string&) override {
    if (callback_) callback_();
  }

 private:
  std::function<void()> callback_;
};

}  // namespace

void TimeOut::StartTimeOut() {
  StopTimeOut();
  engine::Component* host = component.get();
  if (host == nullptr) return;
  running_ = true;
  const uint64_t generation = ++generation_;
  // The first check runs inside StartRoutine: a timer of 0 seconds fires here.
  const engine::RoutineHandle handle = host->StartRoutine(DoTimeOut(shared_from_this(), timeoutSeconds, generation));
  // The routine may have fired inside StartRoutine, and its listener may even have started the
  // timer again. The handle is kept only if this run is still the current one, so it cannot
  // overwrite a newer run's handle.
  if (running_ && generation_ == generation) routine_ = handle;
}

void TimeOut::StopTimeOut() {
  ++generation_;
  if (running_) {
    if (engine::Component* host = component.get()) host->StopRoutine(routine_);
  }
  running_ = false;
  routine_ = {};
}

engine::Routine TimeOut::DoTimeOut(std::shared_ptr<TimeOut> self, float seconds, uint64_t generation) {
  const float start = TimeManager::time();
  while (self->generation_ == generation) {
    if (TimeManager::time() - start >= seconds) {
      // Cleared before the listener is called: a listener that restarts the timer finds no run to
      // stop, and its new run is not wiped afterwards.
      self->running_ = false;
      self->routine_ = {};
      // Local copies stay valid even if the callback replaces the timer's listener or id.
      std::shared_ptr<TimeOutListener> listener = self->listener;
      const std::string id = self->id;
      if (listener) listener->OnTimeOut(id);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

TimeoutWrapper::~TimeoutWrapper() = default;

std::shared_ptr<Timer> TimeOutTimerFactory::CreateTimer(const std::string& timerId, engine::Component* component,
                                                        std::function<void()> timeoutCallback) {
  auto timeOut = std::make_shared<TimeOut>();
  timeOut->id = timerId;
  timeOut->component = component;
  timeOut->listener = std::make_shared<TimeoutListenerWrapper>(std::move(timeoutCallback));
  return std::make_shared<TimeoutWrapper>(std::move(timeOut));
}

}  // namespace Adcenter::Utils
