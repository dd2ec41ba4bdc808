#pragma once
// Whether the interface's stack of dynamic elements holds an active one of a type.

#include <string>

#include "engine/GameObject.h"
#include "ui/shell/UIDynamicManager.h"

namespace ui_test {

inline bool DynamicShown(const std::string& typeName) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return false;
  for (UIDynamic::UIElement* element : dynamic->ElementStack()) {
    if (element != nullptr && element->TypeName() == typeName && element->gameObject()->activeInHierarchy()) return true;
  }
  return false;
}

}  // namespace ui_test
