#pragma once
// Casts for the UI's own walks. A transform to a rect transform:
// Nearly every node of a canvas is exactly a RectTransform or exactly a plain
// Transform: their type tells at once, without the search a dynamic_cast runs
// through the class hierarchy (which compares type names). Any other type
// takes the dynamic_cast.

#include <typeinfo>

#include "engine/GameObject.h"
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

// dynamic_cast<T*> of a component, for the UI's scans of components: the
// engine's cast learnt per class (GameObject.h), so a component costs a
// lookup instead of a search whether or not it is a T.
template <class T>
T* As(Component* c) {
  return c == nullptr ? nullptr : ::engine::detail::ComponentCast<T>(c);
}

}  // namespace engine::ui::detail
