#pragma once
// A pool of cloned scene objects of one template. Instances wait in the free
// list (deactivated) and move to the used list when taken; the pool grows by
// cloning the original when the free list runs dry. T is a component that
// derives from QRT::Core::IntrusiveListNode<T> and implements IPoolObject<T>;
// it must be registered with the type registry so that clones copy it.
//
// Copies of a pool record (every instance keeps one) share its lists.

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/qrt/IPoolObject.h"
#include "core/qrt/IntrusiveList.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace QRT::Pool {

template <class T>
class Pool {
 public:
  Pool() = default;
  Pool(T* source, bool isTemplate) : Pool(source, isTemplate, 0) {}
  Pool(T* source, bool isTemplate, int32_t startCapacity) : state_(std::make_shared<State>()) {
    state_->original = source;
    if (!isTemplate && source != nullptr) Prepare(source);
    while (Capacity() < startCapacity) {
      if (!CreateInstance()) break;
    }
  }

  static int32_t MinimumGrowth() { return minimumGrowth_; }
  static void SetMinimumGrowth(int32_t value) {
    const int32_t floor = growFactor_ <= 1.0f ? 1 : 0;
    minimumGrowth_ = value > floor ? value : floor;
  }
  static float GrowFactor() { return growFactor_; }
  static void SetGrowFactor(float value) { growFactor_ = value > 1.0f ? value : 1.0f; }

  int32_t Capacity() const { return state_ ? state_->freeList.Count() + state_->usedList.Count() : 0; }
  bool IsNull() const { return !state_ || state_->original.get() == nullptr; }
  T* Original() const { return state_ ? state_->original.get() : nullptr; }
  QRT::Core::IntrusiveList<T>* FreeList() const { return state_ ? &state_->freeList : nullptr; }
  QRT::Core::IntrusiveList<T>* UsedList() const { return state_ ? &state_->usedList : nullptr; }

  // Null (after the warning "Pool Tail Is Null") when nothing could be made.
  T* Get() {
    if (!state_) return nullptr;
    if (state_->freeList.Count() == 0 || state_->freeList.Tail() == nullptr) Grow();
    T* instance = state_->freeList.Tail();
    if (instance == nullptr) {
      engine::Debug::LogWarning("Pool Tail Is Null");
      return nullptr;
    }
    state_->freeList.Remove(instance);
    state_->usedList.Add(instance);
    instance->gameObject()->SetActive(true);
    instance->OnRequested();
    instance->SetIsUsed(true);
    return instance;
  }

  // Does not check that the instance was taken.
  void Free(T* instance) {
    if (!state_ || instance == nullptr) return;
    instance->SetIsUsed(false);
    instance->OnFreed();
    instance->gameObject()->SetActive(false);
    state_->usedList.Remove(instance);
    state_->freeList.Add(instance);
  }

  // Called by an instance that the engine destroys.
  void OnDestroyed(T* instance) {
    if (IsNull() || instance == nullptr) return;
    if (instance->IsUsed()) {
      state_->usedList.Remove(instance);
    } else {
      state_->freeList.Remove(instance);
    }
  }

 private:
  struct State {
    engine::Ref<T> original;
    uint32_t nextInstanceID = 0;
    QRT::Core::IntrusiveList<T> freeList;
    QRT::Core::IntrusiveList<T> usedList;
  };

  void Grow() {
    const int32_t target =
        minimumGrowth_ + static_cast<int32_t>(std::nearbyint(growFactor_ * static_cast<float>(Capacity())));
    while (Capacity() < target) {
      if (!CreateInstance()) return;
    }
  }

  bool CreateInstance() {
    T* original = state_->original.get();
    if (original == nullptr) return false;
    engine::GameObject* copy = engine::Instantiate(*original->gameObject());
    T* clone = copy != nullptr ? copy->GetComponent<T>() : nullptr;
    if (clone == nullptr) return false;
    Prepare(clone);
    return true;
  }

  void Prepare(T* instance) {
    state_->freeList.Add(instance);
    instance->SetPool(*this);
    instance->SetInstanceID(state_->nextInstanceID++);
    instance->SetIsUsed(false);
    instance->OnInstantiation();
    instance->gameObject()->SetActive(false);
  }

  std::shared_ptr<State> state_;

  static inline int32_t minimumGrowth_ = 8;
  static inline float growFactor_ = 2.0f;
};

}  // namespace QRT::Pool
