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
// dispatch carry no extra object. A worker that finds none asks the main
// thread for it through this flag and waits for the next frame.
std::atomic<bool> g_engineRunning{false};
std::atomic<bool> g_creationRequested{false};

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
                                  std::unique_lock<std::shared_mutex> lock(g_implementationMutex);
                                  g_implementation = nullptr;
                                }),
                                true);

// Holds the implementation pointer shared; null when no engine runs.
class ImplementationAccess {
 public:
  ImplementationAccess() : lock_(g_implementationMutex) {
    if (g_implementation != nullptr || !g_engineRunning.load()) return;
    lock_.unlock();
    if (EngineThreadDispatcherRuntime::OnMainThread()) {
      EngineThreadDispatcher::Initialize();
    } else {
      g_creationRequested.store(true);
      for (;;) {
        {
          std::shared_lock<std::shared_mutex> probe(g_implementationMutex);
          if (g_implementation != nullptr || !g_engineRunning.load()) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    lock_.lock();
  }
  IEngineThreadDispatcher* get() const { return g_implementation; }

 private:
  std::shared_lock<std::shared_mutex> lock_;
};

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
  if (runImmediately && EngineThreadDispatcherRuntime::OnMainThread()) {
    if (action) action();
    return;
  }
  {
    ImplementationAccess access;
    if (access.get() != nullptr) {
      access.get()->Invoke(std::move(action), runImmediately);
      return;
    }
  }
  if (runImmediately && EngineThreadDispatcherRuntime::OnMainThread()) {
    if (action) action();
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
  {
    ImplementationAccess access;
    if (access.get() == nullptr) throw std::runtime_error("EngineThreadDispatcher: no dispatcher is running");
    access.get()->Invoke(MakeWrapper(std::move(action), waiter), false);
  }
  Wait(waiter);
}

void EngineThreadDispatcher::QueueAndWait(IEngineThreadDispatcher& dispatcher, Action action) {
  auto waiter = std::make_shared<Waiter>();
  dispatcher.Invoke(MakeWrapper(std::move(action), waiter), false);
  Wait(waiter);
}

}  // namespace Quillon::Core
