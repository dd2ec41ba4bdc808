/*
 * Keeps a locked queue that threads add to and the main thread empties in Update. The main
 * thread's id must be recorded before OnMainThread can be true; until then, calls that ask to run
 * at once are queued.
 */
#include "core/EngineThreadDispatcherRuntime.h"

#include "core/EngineThreadDispatcher.h"

namespace Quillon::Core {

void EngineThreadDispatcherRuntime::InitializeOnLoad() {
  mainThread_.store(std::this_thread::get_id());
  mainThreadKnown_.store(true);
}

bool EngineThreadDispatcherRuntime::MainThreadKnown() { return mainThreadKnown_.load(); }

bool EngineThreadDispatcherRuntime::OnMainThread() {
  return mainThreadKnown_.load() && mainThread_.load() == std::this_thread::get_id();
}

void EngineThreadDispatcherRuntime::Invoke(Action action, bool runImmediately) {
  if (runImmediately && OnMainThread()) {
    if (action) action();
    return;
  }
  if (!action) return;
  while (!actionsLock_.try_lock()) std::this_thread::yield();
  actions_.push_back(std::move(action));
  actionsLock_.unlock();
}

void EngineThreadDispatcherRuntime::InvokeAndWait(Action action) {
  if (OnMainThread()) {
    if (action) action();
    return;
  }
  EngineThreadDispatcher::QueueAndWait(*this, std::move(action));
}

void EngineThreadDispatcherRuntime::DispatchActions() {
  for (;;) {
    if (!actionsLock_.try_lock()) return;
    if (actions_.empty()) {
      actionsLock_.unlock();
      return;
    }
    // Taken off the queue before it runs, so an action that throws is not repeated, and unlocked
    // so that it may queue more.
    Action action = std::move(actions_.front());
    actions_.pop_front();
    actionsLock_.unlock();
    if (action) action();
  }
}

size_t EngineThreadDispatcherRuntime::QueuedCount() {
  std::lock_guard<std::mutex> lock(actionsLock_);
  return actions_.size();
}

void EngineThreadDispatcherRuntime::OnDestroy() {
  SingletonComponent<EngineThreadDispatcherRuntime>::OnDestroy();
  // Comes first, so that the facade sends no further actions here once the queue is dropped.
  EngineThreadDispatcher::ClearImplementation(this);
  // Dropping the queue releases callers still waiting in InvokeAndWait.
  std::deque<Action> dropped;
  {
    std::lock_guard<std::mutex> lock(actionsLock_);
    // Only swapped under the lock; the actions are destroyed after it is released, since their
    // destructors wake waiters.
    dropped.swap(actions_);
  }
}

}  // namespace Quillon::Core
