/*
 * Runs a single wait as a routine on the host component and reports to the listener when it ends.
 * StartTimeOut cancels an earlier wait and launches Wait, which polls the clock frame by frame and
 * finishes in Fire. The pair running_ and hasHandle_ tells a pending wait from one that fired
 * inside StartRoutine.
 */
#include "core/quillon/TimeOut.h"

#include "core/quillon/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace Quillon::Core {

OneShotTimeOut::~OneShotTimeOut() {
  *alive_ = false;
  StopTimeOut();
}

void OneShotTimeOut::StartTimeOut() {
  StopTimeOut();
  engine::Component* host = component_.get();
  if (host == nullptr) {
    engine::Debug::LogError("TimeOut " + id_ + ": no host component");
    return;
  }
  hasHandle_ = false;
  running_ = true;
  const engine::RoutineHandle handle = host->StartRoutine(Wait(this, timeoutSeconds_, alive_));
  // The routine may already have fired (and the listener may even have
  // started this time-out again) inside StartRoutine.
  if (running_ && !hasHandle_) {
    handle_ = handle;
    hasHandle_ = true;
  }
}

void OneShotTimeOut::StopTimeOut() {
  running_ = false;
  if (!hasHandle_) return;
  if (engine::Component* host = component_.get()) host->StopRoutine(handle_);
}

bool OneShotTimeOut::IsWaiting() const {
  engine::Engine* engine = engine::Engine::Current();
  return running_ && hasHandle_ && engine != nullptr && engine->IsRoutineRunning(handle_);
}

void OneShotTimeOut::Fire() {
  // Both flags are cleared before the callback, so a listener may start this time-out again
  // without its new state being overwritten.
  running_ = false;
  hasHandle_ = false;
  if (listener_ != nullptr) listener_->OnTimeOut(id_);
}

engine::Routine OneShotTimeOut::Wait(OneShotTimeOut* self, float seconds, std::shared_ptr<bool> alive) {
  // Copied before the first suspension: the owner may be destroyed during the wait, so the loop
  // uses locals alone.
  const Clock clock = self->clock_;
  const bool endOfFrame = self->checkAt_ == CheckAt::EndOfFrame;
  const float start = clock();
  while (clock() - start < seconds) {
    if (endOfFrame) {
      co_await engine::EndOfFrame{};
    } else {
      co_await engine::NextFrame{};
    }
  }
  if (!*alive) co_return;
  self->Fire();
}

TimeOut::TimeOut(std::string id) : OneShotTimeOut(std::move(id), &TimeManager::Time, CheckAt::EndOfFrame) {}

}  // namespace Quillon::Core
