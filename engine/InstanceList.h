#pragma once
// The live instances of one component class, in the order they were made,
// for a class the game looks up among all objects on each page's arrival:
// FindObjectsOfType casts every component of every object. The class adds
// itself in its constructor and removes itself in its destructor, and keeps
// its list in one source file, so that the shared libraries share one list.

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

template <class T>
class InstanceList {
 public:
  void Add(T* instance) { instances_.push_back(instance); }
  void Remove(T* instance) {
    if (auto it = std::find(instances_.begin(), instances_.end(), instance); it != instances_.end()) instances_.erase(it);
  }

  // Those FindObjectsOfType<T>(includeInactive) finds: on objects that exist
  // (not those read from a file and not yet created, nor those destroyed and
  // kept until the frame ends), and active in the hierarchy unless includeInactive.
  std::vector<T*> Find(bool includeInactive) const {
    std::vector<T*> out;
    for (T* instance : instances_) {
      const GameObject* go = instance->gameObject();
      if (go == nullptr || go->IsDestroyed() || instance->IsDestroyed()) continue;
      if (!includeInactive && !go->activeInHierarchy()) continue;
      out.push_back(instance);
    }
    return out;
  }

 private:
  std::vector<T*> instances_;
};

}  // namespace engine
