#include "core/RetroactiveEvent.h"

#include <algorithm>

#include "core/TaskExecutorScript.h"
#include "engine/Debug.h"

RetroactiveEvent::RetroactiveEvent(const std::string& /*name*/) {}

void RetroactiveEvent::SubscribeListener(RetroactiveCallback listener, bool retroactive) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  if (retroactive && alreadyCalled_) {
    // Never inside Subscribe: the subscriber may still be setting itself up.
    TaskExecutorScript* executor = TaskExecutorScript::GetOrCreate(true);
    if (executor != nullptr) {
      executor->ScheduleTask([late = listener] { late(); });
    } else {
      engine::Debug::LogWarning("RetroactiveEvent: no task executor, late call dropped");
    }
  }
  listeners_.push_back(std::move(listener));
}

void RetroactiveEvent::UnsubscribeListener(const RetroactiveCallback& listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

void RetroactiveEvent::Invoke() {
  for (size_t i = 0; i < listeners_.size(); ++i) {
    // A copy: the listener may unsubscribe itself while it runs.
    RetroactiveCallback listener = listeners_[i];
    if (listener) listener();
  }
  alreadyCalled_ = true;
}
