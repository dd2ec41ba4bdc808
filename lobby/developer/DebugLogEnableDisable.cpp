#include "lobby/developer/DebugLogEnableDisable.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

void DebugLogEnableDisable::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("printAllHierarchy", printAllHierarchy);
}

std::string DebugLogEnableDisable::GetData() const {
  std::string path = gameObject()->name();
  if (!printAllHierarchy) return path;
  for (engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

ENGINE_REGISTER_TYPE(DebugLogEnableDisable, engine::Component);
