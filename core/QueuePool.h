#pragma once
// QueuePool<T>: reusable copies of a template object, so screens that show
// many short-lived items take and return them instead of creating and
// destroying objects. T is the component callers handle an item by.

#include <cstdint>
#include <deque>
#include <vector>

#include "core/GameUtils.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"

template <class T>
class QueuePool {
 public:
  QueuePool(T* templateItem, engine::Transform* parent, int32_t count)
      : myTemplate(templateItem), myParent(parent) {
    if (count > 1 && templateItem != nullptr && !templateItem->gameObject()->activeSelf()) {
      // An inactive template runs no hook while it is copied: one writing serves the whole fill.
      for (engine::GameObject* copy : engine::InstantiateInactiveCopies(*templateItem->gameObject(), count)) Adopt(copy);
      return;
    }
    for (int32_t i = 0; i < count; ++i) CreateNewItemInstance();
  }

  void CreateNewItemInstance() {
    T* source = myTemplate.get();
    if (source == nullptr) {
      engine::Debug::LogError("QueuePool: the template is gone");
      return;
    }
    Adopt(engine::Instantiate(*source->gameObject()));
  }

  T* GetItemFromPool() {
    for (;;) {
      if (poolQueue.empty()) {
        CreateNewItemInstance();
        if (poolQueue.empty()) return nullptr;
      }
      engine::Ref<T> item = poolQueue.front();
      poolQueue.pop_front();
      if (!item) {
        // Destroyed from outside; it stays listed, as before.
        engine::Debug::Log("Something went terribly wrong...");
        continue;
      }
      item->gameObject()->SetActive(true);
      return item.get();
    }
  }

  void ReleaseItem(T* item) {
    if (item == nullptr) return;
    item->gameObject()->SetActive(false);
    poolQueue.emplace_back(item);
  }

  void ReleaseAllItems() {
    poolQueue.clear();
    for (const engine::Ref<T>& item : poolList) {
      if (item) item->gameObject()->SetActive(false);
      poolQueue.push_back(item);
    }
  }

  // Destroys the free items only; items in use stay listed.
  void Clear() {
    while (!poolQueue.empty()) {
      engine::Ref<T> item = poolQueue.front();
      poolQueue.pop_front();
      for (auto it = poolList.begin(); it != poolList.end(); ++it) {
        if (it->get() == item.get()) {
          poolList.erase(it);
          break;
        }
      }
      if (!item) continue;
      engine::GameObject* go = item->gameObject();
      GameUtils::DestroyChildrenRecursive(go->transform(), true);
      engine::Object::Destroy(go);
    }
  }

  const std::vector<engine::Ref<T>>& items() const { return poolList; }
  size_t freeCount() const { return poolQueue.size(); }

 private:
  void Adopt(engine::GameObject* copy) {
    if (copy == nullptr) return;
    copy->SetActive(false);
    // Keep the local placement of the template under the pool's parent.
    copy->transform()->SetParent(myParent.get(), false);
    T* item = copy->GetComponent<T>();
    poolList.emplace_back(item);
    poolQueue.emplace_back(item);
  }

  std::vector<engine::Ref<T>> poolList;
  std::deque<engine::Ref<T>> poolQueue;
  engine::Ref<T> myTemplate;
  engine::Ref<engine::Transform> myParent;
};
