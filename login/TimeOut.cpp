/*
 * Polls the game clock once a frame until the duration has passed, then tells the listener;
 * stopping or restarting cancels the routine still waiting.
 */
#include "login/TimeOut.h"

#include "core/TimeManager.h"
#include "engine/Debug.h"

namespace Vel_ServicesUtils::TimeOut {

engine::Routine TimeOut::DoTimeOut(TimeOut* self, float seconds) {
  const float start = TimeManager::time();
  while (TimeManager::time() - start < seconds) co_await engine::NextFrame{};
  self->Fire();
}

void TimeOut::Fire() {
  // Cleared before the listener is called, so OnTimeOut can start this time-out again without its
  // new state being overwritten on return.
  running_ = false;
  hasHandle_ = false;
  if (listener_) listener_->OnTimeOut(id_);
}

void TimeOut::StartTimeOut() {
  StopTimeOut();
  if (!component_) {
    engine::Debug::LogError("TimeOut " + id_ + " has no host component");
    return;
  }
  hasHandle_ = false;
  running_ = true;
  engine::Component* host = component_.get();
  engine::RoutineHandle handle = host->StartRoutine(DoTimeOut(this, timeoutSeconds_));
  // The routine may already have fired (and the listener may even have
  // started this time-out again) inside StartRoutine.
  if (running_ && !hasHandle_) {
    handle_ = handle;
    hasHandle_ = true;
  }
}

void TimeOut::StopTimeOut() {
  running_ = false;
  if (hasHandle_ && component_) component_->StopRoutine(handle_);
}

}  // namespace Vel_ServicesUtils::TimeOut
