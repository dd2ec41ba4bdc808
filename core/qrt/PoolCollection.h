/*
 * Keeps one Pool per registered template and hands out instances by numeric id. Registration takes
 * an id, stores it on the object, maps the object's name to it and puts the pool in the slot with
 * that index. Requests by name or template are turned into an id first and then go through PoolAt.
 * Initialize creates the slots, so it has to run before the first registration. A lookup that
 * misses gives null or kInvalidID, while registering a name twice throws.
 */
#pragma once
// Pools of several templates, each under an id; instances are asked for by
// id, template object or template name. T implements IPoolObject<T> and
// IPoolCollectionObject<T>.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/qrt/IPoolCollectionObject.h"
#include "core/qrt/Pool.h"

namespace QRT::Pool {

template <class T>
class PoolCollection {
 public:
  // The largest uint32_t, so it fails the bound check in PoolAt and a request for an unknown name
  // ends as null.
  static constexpr uint32_t kInvalidID = 4294967295u;

  // Must come before every other call.
  void Initialize() {
    initialized_ = true;
    idsByName_.clear();
    // NextID grows this vector by doubling, which needs a non-empty start. The default pools are
    // null, so PoolAt treats their slots as vacant.
    poolsByID_.assign(16, Pool<T>());
    freeIDs_.clear();
  }
  bool IsNull() const { return !initialized_; }

  uint32_t RegisterTemplate(T* templateObject, int32_t poolSize = 0) { return Register(templateObject, poolSize, true); }
  // The object itself becomes the first pooled instance and is deactivated, so poolSize counts it:
  // a size of 3 means the object and two clones.
  uint32_t RegisterInstance(T* object, int32_t poolSize = 0) { return Register(object, poolSize, false); }

  uint32_t GetOriginalID(const std::string& name) const {
    auto it = idsByName_.find(name);
    return it == idsByName_.end() ? kInvalidID : it->second;
  }
  uint32_t GetOriginalID(const T* templateObject) const { return templateObject->OriginalID(); }

  T* Instantiate(uint32_t id) {
    Pool<T>* pool = PoolAt(id);
    if (pool == nullptr) return nullptr;
    T* instance = pool->Get();
    if (instance != nullptr) {
      instance->SetOriginalID(id);
      instance->SetPoolCollection(this);
    }
    return instance;
  }
  T* Instantiate(const T* templateObject) { return Instantiate(GetOriginalID(templateObject)); }
  T* Instantiate(const std::string& name) { return Instantiate(GetOriginalID(name)); }

  bool Free(T* instance) {
    if (instance == nullptr) return false;
    // The instance's own record leads to its pool, so no id is needed; a null record means there
    // is no pool to return to.
    Pool<T>& pool = instance->GetPool();
    if (pool.IsNull()) return false;
    pool.Free(instance);
    return true;
  }

  QRT::Core::IntrusiveList<T>* GetActiveList(uint32_t id) const {
    const Pool<T>* pool = PoolAt(id);
    return pool != nullptr ? pool->UsedList() : nullptr;
  }
  QRT::Core::IntrusiveList<T>* GetInactiveList(uint32_t id) const {
    const Pool<T>* pool = PoolAt(id);
    return pool != nullptr ? pool->FreeList() : nullptr;
  }
  QRT::Core::IntrusiveList<T>* GetActiveList(const std::string& name) const { return GetActiveList(GetOriginalID(name)); }
  QRT::Core::IntrusiveList<T>* GetInactiveList(const std::string& name) const {
    return GetInactiveList(GetOriginalID(name));
  }

  // Every taken instance: pools in id order, each from head to tail.
  std::vector<T*> TakenInstances() const {
    std::vector<T*> all;
    for (const Pool<T>& pool : poolsByID_) {
      // A default pool has no lists, so UsedList would be null below.
      if (pool.IsNull()) continue;
      for (T* instance : *pool.UsedList()) all.push_back(instance);
    }
    return all;
  }

  void OnDestroyed(T* /*instance*/) {}

 private:
  uint32_t NextID() {
    if (!freeIDs_.empty()) {
      const uint32_t id = freeIDs_.back();
      freeIDs_.pop_back();
      return id;
    }
    const uint32_t id = nextOriginalID_++;
    // Id 16 turns 16 slots into 32. This moves the pool records, so a pointer from PoolAt must not
    // be kept across a registration; list pointers survive because the lists live in the shared
    // state.
    if (id >= poolsByID_.size()) poolsByID_.resize(poolsByID_.size() * 2);
    return id;
  }

  uint32_t Register(T* object, int32_t poolSize, bool isTemplate) {
    // Checked before NextID, so a rejected name uses up no id.
    if (idsByName_.count(object->gameObject()->name()) != 0) {
      throw std::invalid_argument("PoolCollection: a template named \"" + object->gameObject()->name() +
                                  "\" is already registered");
    }
    const uint32_t id = NextID();
    object->SetOriginalID(id);
    idsByName_.emplace(object->gameObject()->name(), id);
    poolsByID_[id] = Pool<T>(object, isTemplate, poolSize);
    return object->OriginalID();
  }

  const Pool<T>* PoolAt(uint32_t id) const {
    if (id >= poolsByID_.size() || poolsByID_[id].IsNull()) return nullptr;
    return &poolsByID_[id];
  }
  Pool<T>* PoolAt(uint32_t id) {
    if (id >= poolsByID_.size() || poolsByID_[id].IsNull()) return nullptr;
    return &poolsByID_[id];
  }

  bool initialized_ = false;
  uint32_t nextOriginalID_ = 0;
  std::map<std::string, uint32_t> idsByName_;
  std::vector<Pool<T>> poolsByID_;
  std::vector<uint32_t> freeIDs_;
};

}  // namespace QRT::Pool
