/*
 * Each LateUpdate turns this object and its receiver to the same flat world rotation, then drops
 * the receiver to world height 0.
 */
#include "presentation/stage/ProjectedShadow.h"

#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ProjectedShadow, engine::Component);

void ProjectedShadow::LateUpdate() {
  const engine::Vector3 flat{90, 0, 0};
  transform()->SetEulerAngles(flat);
  if (!receiver) return;
  receiver->SetEulerAngles(flat);
  // Back to the parent's origin first, so only the height differs from it.
  receiver->SetLocalPosition(engine::Vector3{});
  engine::Vector3 p = receiver->position();
  p.y = 0;
  receiver->SetPosition(p);
}

void ProjectedShadow::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("receiver", receiver);
}
