#include "core/quillon/TimeOut.h"

#include "core/quillon/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace Quillon::Core {

namespace {
float ClockTotal() {
  TimeManager* clock = TimeManager::Instance();
  TimeSource* master = clock != nullptr ? clock->MasterSource() : nullptr;
  return master != nullptr ? master->TotalTime() : 0.0f;
}
}  // namespace

TimeOut::~TimeOut() {
  *alive_ = false;
  StopTimeOut();
}

void TimeOut::StartTimeOut() {
  engine::Component* host = component.get();
  if (host == nullptr) {
    engine::Debug::LogError("TimeOut " + id + ": no host component");
    return;
  }
  if (timeoutRoutine.valid()) host->StopRoutine(timeoutRoutine);
  timeoutRoutine = {};
  timeoutRoutine = host->StartRoutine(Wait(this, timeoutSeconds, alive_));
}

void TimeOut::StopTimeOut() {
  if (!timeoutRoutine.valid()) return;
  if (engine::Component* host = component.get()) host->StopRoutine(timeoutRoutine);
}

bool TimeOut::IsWaiting() const {
  engine::Engine* engine = engine::Engine::Current();
  return timeoutRoutine.valid() && engine != nullptr && engine->IsRoutineRunning(timeoutRoutine);
}

engine::Routine TimeOut::Wait(TimeOut* self, float seconds, std::shared_ptr<bool> alive) {
  const float start = ClockTotal();
  while (ClockTotal() - start < seconds) co_await engine::EndOfFrame{};
  if (!*alive) co_return;
  self->timeoutRoutine = {};
  if (self->listener != nullptr) self->listener->OnTimeOut(self->id);
}

}  // namespace Quillon::Core
