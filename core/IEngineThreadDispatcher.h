#pragma once

#include <functional>

namespace Quillon::Core {

// Runs work on the main thread on behalf of any thread.
class IEngineThreadDispatcher {
 public:
  using Action = std::function<void()>;

  virtual ~IEngineThreadDispatcher() = default;
  virtual bool IsMainThread() = 0;
  virtual bool IsMainThreadKnown() = 0;
  // runImmediately on the main thread runs the action now; otherwise it is
  // queued for the next drain. An empty action is ignored.
  virtual void Invoke(Action action, bool runImmediately) = 0;
  // Returns once the action has run on the main thread. An exception thrown
  // by the action reaches the caller; an action dropped without running
  // releases the caller with std::runtime_error.
  virtual void InvokeAndWait(Action action) = 0;
};

}  // namespace Quillon::Core
