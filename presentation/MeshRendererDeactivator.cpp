#include "presentation/MeshRendererDeactivator.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(MeshRendererDeactivator, engine::Component);

void MeshRendererDeactivator::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("set0", set0);
  v.Field("set1", set1);
}

void MeshRendererDeactivator::SetActive(int32_t index, bool active) {
  if (index < 0 || index >= kSetCount) return;
  for (auto& go : index == 0 ? set0 : set1)
    if (go) go->SetActive(active);
}
