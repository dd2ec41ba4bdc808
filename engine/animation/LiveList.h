#pragma once
// Every live instance of a self-stepping animation component, in creation
// order, stepped once a frame by a single engine system. Destroyed instances
// leave a null until the outermost pass compacts the list, so a pass may
// destroy what it steps.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine::animation_detail {

template <class T>
class LiveList {
 public:
  // The one list of T, emptied when the engine resets.
  static LiveList& Of() {
    static LiveList list;
    static const bool hooked = (OnEngineReset([] { Of().Reset(); }), true);
    (void)hooked;
    return list;
  }

  void Add(T* item) { all_.push_back(item); }
  void Remove(T* item) {
    auto it = std::find(all_.begin(), all_.end(), item);
    if (it != all_.end()) {
      *it = nullptr;
      ++nulls_;
    }
  }

  // Registers `update` with the current engine, once per engine.
  void EnsureSystem(void (*update)()) {
    Engine* engine = Engine::Current();
    if (engine == nullptr || engine_ == engine) return;
    engine_ = engine;
    engine->AddSystem(FramePhase::AfterUpdate, 0, update);
  }

  // Calls step(item) for every active, enabled item; items created during the
  // pass wait for the next frame.
  template <class Step>
  void StepAll(Step step) {
    ++passes_;
    const size_t count = all_.size();
    for (size_t i = 0; i < count; ++i) {
      T* item = all_[i];
      // isActiveAndEnabled and not pending destruction, tested in the order
      // that leaves an inactive item's object life unread.
      if (item == nullptr || !item->enabled()) continue;
      const GameObject* go = item->gameObject();
      if (go == nullptr || !go->activeInHierarchy() || item->IsDestroyPending()) continue;
      // One item's failing handler must not hold up the others.
      try {
        step(*item);
      } catch (const std::exception& e) {
        Debug::LogException(e);
      }
    }
    if (--passes_ == 0 && nulls_ > 0) {
      all_.erase(std::remove(all_.begin(), all_.end(), nullptr), all_.end());
      nulls_ = 0;
    }
  }

 private:
  void Reset() {
    all_.clear();
    nulls_ = 0;
    engine_ = nullptr;
  }

  std::vector<T*> all_;
  Engine* engine_ = nullptr;  // the engine the system is registered with
  int32_t passes_ = 0;        // nesting of StepAll
  size_t nulls_ = 0;          // removed, waiting for the compaction
};

}  // namespace engine::animation_detail
