/*
 * Holds one accepted instance per type T and hands it to any thread. When nothing is stored,
 * Instance has the main thread run Resolve, which prefers a component that already exists and
 * calls the supplier only if it finds none. The component reports its own start and end here, and
 * the end of the accepted one raises a flag that makes Instance return null until the engine
 * resets. The mutex guards the instance, its raw address and the supplier.
 */
#pragma once
// Static companion of SingletonComponent<T>: the accepted instance, its
// supplier and the quitting state. Instance may be called from any thread;
// the instance is only searched for, created or stored on the main thread.

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>

#include "core/EngineThreadDispatcher.h"
#include "core/TypeName.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Quillon::Core {

template <class T>
class SingletonObjectHelper {
 public:
  using SupplierFn = std::function<T*()>;

  static T* Instance() {
    State& s = state();
    // Tested first, so that late callers neither search nor create, and workers do not wait for
    // the main thread.
    if (s.applicationIsQuitting.load()) {
      engine::Debug::LogWarning("[SingletonObject] Instance '" + FullTypeName<T>() +
                                "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    if (Current() == nullptr) {
      try {
        EngineThreadDispatcher::InvokeAndWait([] { Resolve(); });
      } catch (const std::exception& e) {
        // An exception from the search or the supplier ends here; the caller sees the error log
        // and a null result.
        engine::Debug::LogException(e);
      }
      if (Current() == nullptr) {
        engine::Debug::LogError("[SingletonObject] Failed to create Singleton of type " + FullTypeName<T>());
      }
    }
    return Current();
  }

  static SupplierFn Supplier() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Returns a copy, so the supplier runs without the lock. Creating the component can run Awake,
    // which takes the same mutex in OnInstanceStarted.
    return s.supplier;
  }
  static void SetSupplier(SupplierFn supplier) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.supplier = std::move(supplier);
  }

  static bool WasDestroyed() { return state().applicationIsQuitting.load(); }

  // Main thread: the first instance started is accepted; any other is
  // reported and its component destroyed (at the end of the frame).
  static void OnInstanceStarted(T* obj) {
    EnsureResetHook();
    if (obj == nullptr) return;
    State& s = state();
    T* current = nullptr;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      current = s.instance.get();
      if (current == nullptr) {
        s.instance = obj;
        s.raw = obj;
        return;
      }
    }
    // The same object may arrive again, for example one found while inactive that wakes later; it
    // is not a duplicate.
    if (current != obj) {
      LogMultipleInstances();
      engine::Object::Destroy(obj);
    }
  }

  static void OnInstanceDestroyed(const void* obj) {
    EnsureResetHook();
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The destruction of a rejected duplicate does not match and leaves the flag down. The null
    // check keeps a null obj from matching an empty slot.
    if (s.raw != nullptr && s.raw == obj) s.applicationIsQuitting.store(true);
  }

  static void LogMultipleInstances() {
    engine::Debug::LogError("[SingletonObject] Something went really wrong  - there should never be more than 1 " +
                            FullTypeName<T>() + " singleton!");
  }

 private:
  struct State {
    std::mutex mutex;
    SupplierFn supplier;
    engine::Ref<T> instance;
    // The accepted object's address, used only for comparison, so OnInstanceDestroyed can
    // recognise it whatever the reference reads by then.
    const void* raw = nullptr;
    std::atomic<bool> applicationIsQuitting{false};
  };

  static State& state() {
    static State s;
    return s;
  }

  static T* Current() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.instance.get();
  }

  // Main thread only: registers the clean-up for engine teardown.
  static void EnsureResetHook() {
    // The static initialiser runs once per T, so repeated calls add no further hooks.
    static const bool registered = (engine::OnEngineReset([] {
                                      State& s = state();
                                      std::lock_guard<std::mutex> lock(s.mutex);
                                      s.instance.Reset();
                                      s.raw = nullptr;
                                      s.applicationIsQuitting.store(false);
                                    }),
                                    true);
    (void)registered;
  }

  static void Resolve() {
    EnsureResetHook();
    // Several workers may ask before the first request is served; the later ones find the result
    // here.
    if (Current() != nullptr) return;
    std::vector<T*> found;
    for (T* candidate : engine::FindObjectsOfType<T>(true)) {
      // Rejected duplicates can still be found until the frame ends and must not be accepted now.
      if (!candidate->IsDestroyPending()) found.push_back(candidate);
    }
    if (found.empty()) {
      SupplierFn supplier = Supplier();
      T* created = supplier ? supplier() : nullptr;
      // If Awake already accepted the new component, this stores the same pointer again. A null
      // result leaves the slot empty, and Instance logs the failure.
      Store(created);
      return;
    }
    Store(found.front());
    if (found.size() > 1) {
      LogMultipleInstances();
      for (size_t i = 1; i < found.size(); ++i) engine::Object::Destroy(found[i]);
    }
  }

  static void Store(T* obj) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.instance = obj;
    s.raw = obj;
  }
};

}  // namespace Quillon::Core
