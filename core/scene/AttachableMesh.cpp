/*
 * Hangs a mesh on the first living candidate whose object name matches, or simply the first living
 * one if no name is set. On failure the mesh is left untouched.
 */
#include "core/scene/AttachableMesh.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(AttachableMesh, engine::Behaviour);

bool AttachableMesh::Attach(const std::vector<engine::Ref<engine::Transform>>& possibleParents) {
  engine::Transform* parent = nullptr;
  for (const engine::Ref<engine::Transform>& candidate : possibleParents) {
    engine::Transform* t = candidate.get();
    if (t == nullptr) continue;
    if (data.AccessoriesParentName.empty() || t->gameObject()->name() == data.AccessoriesParentName) {
      parent = t;
      break;
    }
  }
  if (parent == nullptr) return false;
  engine::Transform* self = transform();
  // Parent first: the offsets are local to the new parent and replace the placement SetParent
  // kept.
  self->SetParent(parent, true);
  self->SetLocalPosition(data.offsetPosition);
  self->SetLocalEulerAngles(data.offsetEulerAngles);
  self->SetLocalScale(data.localScale);
  return true;
}
