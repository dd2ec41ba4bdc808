#include "core/RetroactiveEvent.h"

#include <algorithm>

#include "core/TaskExecutorScript.h"
#include "engine/Debug.h"

RetroactiveEvent::RetroactiveEvent(const std::string& /*name*/) {}

namespace {

template <class List>
auto FindListener(List& listeners, const RetroactiveCallback& listener) {
  return std::find_if(listeners.begin(), listeners.end(), [&](const auto& s) { return s.callback == listener; });
}

}  // namespace

void RetroactiveEvent::SubscribeListener(RetroactiveCallback listener, bool retroactive) {
  if (FindListener(listeners_, listener) != listeners_.end()) return;
  auto standing = std::make_shared<const bool>(true);
  if (retroactive && alreadyCalled_) {
    // Never inside Subscribe: the subscriber may still be setting itself up.
    // Its owner may be gone by the time the task runs: then it is not called.
    TaskExecutorScript* executor = TaskExecutorScript::GetOrCreate(true);
    if (executor != nullptr) {
      executor->ScheduleTask([late = listener, subscribed = std::weak_ptr<const bool>(standing)] {
        if (!subscribed.expired()) late();
      });
    } else {
      engine::Debug::LogWarning("RetroactiveEvent: no task executor, late call dropped");
    }
  }
  listeners_.push_back({std::move(listener), std::move(standing)});
}

void RetroactiveEvent::UnsubscribeListener(const RetroactiveCallback& listener) {
  auto it = FindListener(listeners_, listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

void RetroactiveEvent::Invoke() {
  for (size_t i = 0; i < listeners_.size(); ++i) {
    // A copy: the listener may unsubscribe itself while it runs.
    RetroactiveCallback listener = listeners_[i].callback;
    if (listener) listener();
  }
  alreadyCalled_ = true;
}
