#pragma once
// Carries callbacks from native threads to the main thread. Producers never
// wait on a running batch: the main thread takes the queue under the lock and
// runs it outside, so a callback queued meanwhile runs at the next call.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace Vel_ServicesUtils {

class CallbackEvents {
 public:
  // Any thread.
  void AddEvent(std::function<void()> evt);
  // Main thread: runs what was queued before this call, in order. When a
  // callback throws, the ones behind it stay queued for the next call.
  void TryInvokeEvents();

 private:
  std::mutex thisLock;
  std::deque<std::function<void()>> eventsQueue;
  // Set under the lock with each queued callback, so an empty queue is seen
  // without taking the lock, as most frames find it.
  std::atomic<bool> queued_{false};
};

}  // namespace Vel_ServicesUtils
