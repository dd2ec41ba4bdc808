#pragma once
// Instances of a self-stepping animation component, in creation order,
// stepped once a frame by a single engine system. An instance is listed from
// its construction, or, for a component that is idle most of the time, only
// from the moment it may have work (Wake) until a pass finds it idle. Destroyed
// instances leave a null until the outermost pass compacts the list, so a pass
// may destroy what it steps.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <type_traits>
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

  // An instance's place in creation order; take it in the constructor.
  uint64_t NextOrder() { return ++lastOrder_; }

  // Lists the item (once); the list stays in creation order.
  void Add(T* item, uint64_t order) {
    if (entries_.empty() || entries_.back().order < order) {
      entries_.push_back({order, item});
      return;
    }
    auto it = LowerBound(order);
    if (it != entries_.end() && it->order == order) return;
    entries_.insert(it, {order, item});
    ++inserts_;
  }
  void Remove(T* item, uint64_t order) {
    auto it = LowerBound(order);
    if (it != entries_.end() && it->order == order && it->item == item) {
      it->item = nullptr;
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

  // Calls step(item) for every listed active, enabled item, in creation order;
  // items created during the pass wait for the next frame, items listed during
  // it are stepped when they come after the one being stepped. At the end of
  // the outermost pass, items for which keep(item) is false leave the list.
  template <class Step, class Keep>
  void StepAll(Step step, Keep keep) {
    ++passes_;
    const uint64_t newest = lastOrder_;
    uint64_t done = 0;  // order of the last item visited
    size_t i = 0;
    uint64_t seenInserts = inserts_;
    for (;;) {
      if (seenInserts != inserts_) {
        // Something was listed before the cursor's place: find it again.
        seenInserts = inserts_;
        i = static_cast<size_t>(UpperBound(done) - entries_.begin());
      }
      if (i >= entries_.size() || entries_[i].order > newest) break;
      T* item = entries_[i].item;
      done = entries_[i].order;
      ++i;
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
    if (--passes_ == 0) Compact(keep);
  }
  // Every item stays listed until it is destroyed.
  template <class Step>
  void StepAll(Step step) {
    StepAll(step, nullptr);
  }

 private:
  struct Entry {
    uint64_t order;
    T* item;
  };

  typename std::vector<Entry>::iterator LowerBound(uint64_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& e, uint64_t o) { return e.order < o; });
  }
  typename std::vector<Entry>::iterator UpperBound(uint64_t order) {
    return std::upper_bound(entries_.begin(), entries_.end(), order,
                            [](uint64_t o, const Entry& e) { return o < e.order; });
  }

  template <class Keep>
  void Compact(Keep keep) {
    constexpr bool keepsAll = std::is_null_pointer_v<Keep>;
    if (keepsAll && nulls_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
      const Entry e = entries_[r];
      if (e.item == nullptr) continue;
      if constexpr (!keepsAll) {
        if (!keep(*e.item)) continue;
      }
      entries_[w++] = e;
    }
    entries_.resize(w);
    nulls_ = 0;
  }

  void Reset() {
    entries_.clear();
    nulls_ = 0;
    engine_ = nullptr;
  }

  std::vector<Entry> entries_;
  Engine* engine_ = nullptr;  // the engine the system is registered with
  uint64_t lastOrder_ = 0;    // creation order, never reset: entries stay sorted
  uint64_t inserts_ = 0;      // changes that move entries, seen by a running pass
  int32_t passes_ = 0;        // nesting of StepAll
  size_t nulls_ = 0;          // removed, waiting for the compaction
};

}  // namespace engine::animation_detail
