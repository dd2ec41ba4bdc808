#pragma once
// Static facade of the main-thread dispatcher. The main thread is recorded at
// every engine start; the runtime component is put on the persistent-singletons
// object by Initialize, which runs on first use (a worker's first use is held
// and made at the next frame, never waited for). The implementation is cleared
// at engine teardown.

#include "core/IEngineThreadDispatcher.h"

namespace Quillon::Core {

class EngineThreadDispatcher {
 public:
  using Action = IEngineThreadDispatcher::Action;

  static IEngineThreadDispatcher* implementation();
  static void SetImplementation(IEngineThreadDispatcher* implementation);
  // Clears the implementation only when it is still `implementation`; no new
  // one is made until the next engine start.
  static void ClearImplementation(IEngineThreadDispatcher* implementation);

  static void Initialize();

  static bool IsMainThread();
  static bool IsMainThreadKnown();
  static void Invoke(Action action, bool runImmediately);
  static void InvokeAndWait(Action action);

  // Queues `action` on `dispatcher` and blocks until it has run (or was
  // dropped). The implementations share it.
  static void QueueAndWait(IEngineThreadDispatcher& dispatcher, Action action);
};

}  // namespace Quillon::Core
