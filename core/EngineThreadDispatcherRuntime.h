#pragma once
// The dispatcher's component: holds the queue and drains it once per frame.

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "core/IEngineThreadDispatcher.h"
#include "core/SingletonComponent.h"

namespace Quillon::Core {

class EngineThreadDispatcherRuntime : public SingletonComponent<EngineThreadDispatcherRuntime>,
                                      public IEngineThreadDispatcher {
 public:
  // Records the calling thread as the main thread (engine start).
  static void InitializeOnLoad();
  static bool MainThreadKnown();
  static bool OnMainThread();

  bool IsMainThread() override { return OnMainThread(); }
  bool IsMainThreadKnown() override { return MainThreadKnown(); }
  void Invoke(Action action, bool runImmediately) override;
  void InvokeAndWait(Action action) override;

  // Runs every queued action, in order, each outside the lock. Gives up for
  // the frame when a producer holds the lock; a throwing action ends the
  // drain and leaves the rest for the next frame.
  void DispatchActions();
  size_t QueuedCount();

  void Update() override { DispatchActions(); }
  void OnDestroy() override;

 private:
  static inline std::atomic<std::thread::id> mainThread_{};
  static inline std::atomic<bool> mainThreadKnown_{false};

  std::deque<Action> actions_;
  std::mutex actionsLock_;
};

}  // namespace Quillon::Core
