#pragma once
// Static facade of the main-thread dispatcher. Initialize runs at every engine
// start (it puts the runtime component on the persistent-singletons object);
// the implementation is cleared when the engine is torn down.

#include "core/IEngineThreadDispatcher.h"

namespace Quillon::Core {

class EngineThreadDispatcher {
 public:
  using Action = IEngineThreadDispatcher::Action;

  static IEngineThreadDispatcher* implementation();
  static void SetImplementation(IEngineThreadDispatcher* implementation);
  // Clears the implementation only when it is still `implementation`.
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
