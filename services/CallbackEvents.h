#pragma once
// Carries callbacks from native threads to the main thread. Producers never
// wait on a running batch: the main thread takes the queue under the lock and
// runs it outside, so a callback queued meanwhile runs at the next call.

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
};

}  // namespace Vel_ServicesUtils
