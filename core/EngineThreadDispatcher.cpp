#include "core/EngineThreadDispatcher.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "core/EngineThreadDispatcherRuntime.h"
#include "core/PersistentSingletonsParentObject.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace Quillon::Core {

namespace {

// Guards the implementation pointer: producers hold it shared while they
// queue, the main thread takes it exclusively to install or clear it.
std::shared_mutex g_implementationMutex;
IEngineThreadDispatcher* g_implementation = nullptr;

// What a waiting caller waits for.
struct Waiter {
  std::mutex mutex;
  std::condition_variable signal;
  bool finished = false;
  bool dropped = false;
  std::exception_ptr error;
};

// Lives as long as the queued wrapper: when the wrapper is destroyed without
// having run (queue dropped at teardown), the caller is released.
struct RunGuard {
  std::shared_ptr<Waiter> waiter;
  bool ran = false;
  ~RunGuard() {
    if (ran) return;
    std::lock_guard<std::mutex> lock(waiter->mutex);
    waiter->finished = true;
    waiter->dropped = true;
    waiter->signal.notify_all();
  }
};

IEngineThreadDispatcher::Action MakeWrapper(IEngineThreadDispatcher::Action action,
                                            const std::shared_ptr<Waiter>& waiter) {
  auto guard = std::make_shared<RunGuard>();
  guard->waiter = waiter;
  return [guard, action = std::move(action)] {
    std::exception_ptr error;
    try {
      if (action) action();
    } catch (...) {
      error = std::current_exception();
    }
    guard->ran = true;
    std::lock_guard<std::mutex> lock(guard->waiter->mutex);
    guard->waiter->error = error;
    guard->waiter->finished = true;
    guard->waiter->signal.notify_all();
  };
}

void Wait(const std::shared_ptr<Waiter>& waiter) {
  std::unique_lock<std::mutex> lock(waiter->mutex);
  waiter->signal.wait(lock, [&] { return waiter->finished; });
  if (waiter->error) std::rethrow_exception(waiter->error);
  if (waiter->dropped) throw std::runtime_error("EngineThreadDispatcher: action dropped before it could run");
}

// The runtime component is made on first use, so engines that never
// dispatch carry no extra object. A worker that finds none leaves its action
// here and asks the main thread, through the flag, to make the runtime at the
// next frame; it never waits for that, as the main thread may be waiting for
// the worker (joining it while an engine starts).
std::atomic<bool> g_engineRunning{false};
std::atomic<bool> g_creationRequested{false};
// Taken before the implementation lock, so that a worker's look and its
// hand-over are one step against the main thread's install and drain.
std::mutex g_heldMutex;
std::vector<IEngineThreadDispatcher::Action> g_held;

std::vector<IEngineThreadDispatcher::Action> TakeHeld() {
  std::lock_guard<std::mutex> lock(g_heldMutex);
  return std::exchange(g_held, {});
}

const bool g_hooksRegistered = (engine::OnEngineStart([] {
                                  EngineThreadDispatcherRuntime::InitializeOnLoad();
                                  g_engineRunning.store(true);
                                  engine::Engine::Require().AddSystem(engine::FramePhase::EarlyUpdate, -1000, [] {
                                    if (g_creationRequested.exchange(false)) EngineThreadDispatcher::Initialize();
                                  });
                                }),
                                engine::OnEngineReset([] {
                                  g_engineRunning.store(false);
                                  g_creationRequested.store(false);
                                  {
                                    std::unique_lock<std::shared_mutex> lock(g_implementationMutex);
                                    g_implementation = nullptr;
                                  }
                                  // Dropped with the engine: their waiters are released.
                                  TakeHeld();
                                }),
                                true);

// Queues on the running dispatcher, or holds the action for the one the next
// frame makes. False when no engine runs.
bool QueueFromWorker(IEngineThreadDispatcher::Action action, bool runImmediately) {
  std::lock_guard<std::mutex> held(g_heldMutex);
  {
    std::shared_lock<std::shared_mutex> lock(g_implementationMutex);
    // Behind actions still held, so that a worker's actions keep their order.
    if (g_implementation != nullptr && g_held.empty()) {
      g_implementation->Invoke(std::move(action), runImmediately);
      return true;
    }
  }
  if (!g_engineRunning.load()) return false;
  g_held.push_back(std::move(action));
  g_creationRequested.store(true);
  return true;
}

// On the main thread: the implementation, made now when missing.
IEngineThreadDispatcher* MainThreadImplementation() {
  {
    std::shared_lock<std::shared_mutex> lock(g_implementationMutex);
    if (g_implementation != nullptr || !g_engineRunning.load()) return g_implementation;
  }
  EngineThreadDispatcher::Initialize();
  std::shared_lock<std::shared_mutex> lock(g_implementationMutex);
  return g_implementation;
}

}  // namespace

IEngineThreadDispatcher* EngineThreadDispatcher::implementation() {
  std::shared_lock<std::shared_mutex> lock(g_implementationMutex);
  return g_implementation;
}

void EngineThreadDispatcher::SetImplementation(IEngineThreadDispatcher* implementation) {
  std::unique_lock<std::shared_mutex> lock(g_implementationMutex);
  g_implementation = implementation;
}

void EngineThreadDispatcher::ClearImplementation(IEngineThreadDispatcher* implementation) {
  std::unique_lock<std::shared_mutex> lock(g_implementationMutex);
  if (g_implementation == implementation && implementation != nullptr) {
    g_implementation = nullptr;
    // The dispatcher goes with the engine: no new one until the next start.
    g_engineRunning.store(false);
  }
}

void EngineThreadDispatcher::Initialize() {
  if (engine::Engine::Current() == nullptr) return;
  engine::GameObject* parent = PersistentSingletonsParentObject::Get();
  if (parent == nullptr) return;
  auto* runtime = parent->GetComponent<EngineThreadDispatcherRuntime>();
  if (runtime == nullptr) runtime = parent->AddComponent<EngineThreadDispatcherRuntime>();
  SetImplementation(runtime);
  // What workers left before the runtime existed runs first, in their order.
  std::lock_guard<std::mutex> held(g_heldMutex);
  for (Action& action : std::exchange(g_held, {})) runtime->Invoke(std::move(action), false);
}

bool EngineThreadDispatcher::IsMainThread() {
  std::shared_lock<std::shared_mutex> lock(g_implementationMutex);
  return g_implementation ? g_implementation->IsMainThread() : EngineThreadDispatcherRuntime::OnMainThread();
}

bool EngineThreadDispatcher::IsMainThreadKnown() {
  std::shared_lock<std::shared_mutex> lock(g_implementationMutex);
  return g_implementation ? g_implementation->IsMainThreadKnown() : EngineThreadDispatcherRuntime::MainThreadKnown();
}

void EngineThreadDispatcher::Invoke(Action action, bool runImmediately) {
  const bool onMain = EngineThreadDispatcherRuntime::OnMainThread();
  if (runImmediately && onMain) {
    if (action) action();
    return;
  }
  if (onMain) {
    if (IEngineThreadDispatcher* dispatcher = MainThreadImplementation()) {
      dispatcher->Invoke(std::move(action), runImmediately);
      return;
    }
  } else if (QueueFromWorker(std::move(action), runImmediately)) {
    return;
  }
  engine::Debug::LogWarning("EngineThreadDispatcher: no dispatcher is running; the action is dropped");
}

void EngineThreadDispatcher::InvokeAndWait(Action action) {
  if (EngineThreadDispatcherRuntime::OnMainThread()) {
    if (action) action();
    return;
  }
  auto waiter = std::make_shared<Waiter>();
  if (!QueueFromWorker(MakeWrapper(std::move(action), waiter), false))
    throw std::runtime_error("EngineThreadDispatcher: no dispatcher is running");
  Wait(waiter);
}

void EngineThreadDispatcher::QueueAndWait(IEngineThreadDispatcher& dispatcher, Action action) {
  auto waiter = std::make_shared<Waiter>();
  dispatcher.Invoke(MakeWrapper(std::move(action), waiter), false);
  Wait(waiter);
}

}  // namespace Quillon::Core
