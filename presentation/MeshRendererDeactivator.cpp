/*
 * Switches all renderers of one group on or off by index, and passes the groups to the field
 * visitor.
 */
#include "presentation/MeshRendererDeactivator.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(MeshRendererDeactivator, engine::Component);

void MeshRendererDeactivator::MeshRendererGroup::Fields(engine::FieldVisitor& v) {
  v.Field("meshRenderers", meshRenderers);
}

void MeshRendererDeactivator::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Groups", Groups);
}

void MeshRendererDeactivator::SetGroup(int32_t idx, bool enabled) {
  if (idx < 0 || static_cast<size_t>(idx) >= Groups.size()) return;
  // Empty references in a group are skipped, so one missing renderer does not stop the rest.
  for (auto& renderer : Groups[static_cast<size_t>(idx)].meshRenderers)
    if (renderer) renderer->SetEnabled(enabled);
}
