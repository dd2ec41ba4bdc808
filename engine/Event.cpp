/*
 * Waits for a contended EventLock, yielding between relaxed reads before each acquiring retry.
 */
#include "engine/Event.h"

#include <thread>

namespace engine::detail {

void EventLock::LockContended() noexcept {
  do {
    while (held_.test(std::memory_order_relaxed)) std::this_thread::yield();
  } while (held_.test_and_set(std::memory_order_acquire));
}

}  // namespace engine::detail
