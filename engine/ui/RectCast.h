#pragma once
// Casts for the UI's own walks. A transform to a rect transform:
// Nearly every node of a canvas is exactly a RectTransform or exactly a plain
// Transform: their type tells at once, without the search a dynamic_cast runs
// through the class hierarchy (which compares type names). Any other type
// takes the dynamic_cast.

#include <typeinfo>
#include <unordered_map>

#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

inline RectTransform* AsRect(Transform* t) {
  if (t == nullptr) return nullptr;
  const std::type_info& type = typeid(*t);
  if (type == typeid(RectTransform)) return static_cast<RectTransform*>(t);
  if (type == typeid(Transform)) return nullptr;
  return dynamic_cast<RectTransform*>(t);
}

inline const RectTransform* AsRect(const Transform* t) { return AsRect(const_cast<Transform*>(t)); }

// dynamic_cast<T*> of a component, for the UI's scans of components: whether
// a dynamic type derives from T is learnt once per type, so the components
// that are not a T cost a lookup instead of a search. Main thread only, as
// the UI is.
template <class T>
T* As(Component* c) {
  if (c == nullptr) return nullptr;
  static std::unordered_map<const std::type_info*, bool> derives;
  const std::type_info* type = &typeid(*c);
  auto [it, inserted] = derives.try_emplace(type, false);
  if (inserted) {
    T* cast = dynamic_cast<T*>(c);
    it->second = cast != nullptr;
    return cast;
  }
  return it->second ? dynamic_cast<T*>(c) : nullptr;
}

}  // namespace engine::ui::detail
