#include "services/CallbackEvents.h"

namespace Vel_ServicesUtils {

void CallbackEvents::AddEvent(std::function<void()> evt) {
  if (!evt) return;
  std::lock_guard lock(thisLock);
  eventsQueue.push_back(std::move(evt));
  queued_.store(true, std::memory_order_release);
}

void CallbackEvents::TryInvokeEvents() {
  // Most frames find nothing queued; an empty deque still allocates.
  if (!queued_.load(std::memory_order_acquire)) return;
  std::unique_lock lock(thisLock, std::try_to_lock);
  if (!lock.owns_lock() || eventsQueue.empty()) return;
  std::deque<std::function<void()>> batch;
  batch.swap(eventsQueue);
  queued_.store(false, std::memory_order_relaxed);
  lock.unlock();
  while (!batch.empty()) {
    std::function<void()> evt = std::move(batch.front());
    batch.pop_front();
    try {
      evt();
    } catch (...) {
      // Put the rest back ahead of anything queued since.
      std::lock_guard lock(thisLock);
      for (auto it = batch.rbegin(); it != batch.rend(); ++it) eventsQueue.push_front(std::move(*it));
      if (!eventsQueue.empty()) queued_.store(true, std::memory_order_release);
      throw;
    }
  }
}

}  // namespace Vel_ServicesUtils
