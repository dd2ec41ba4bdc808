/*
 * Pushes the materials of the renderer on this object to other renderers. Start finds that
 * renderer if none is set and does a first push; after that, a replaced material reaches the
 * targets only when OnMaterialChanged is called again. Whole lists go out before single slots, so
 * a single-slot association wins on a renderer named in both.
 */
#include "presentation/stage/MaterialSharer.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(MaterialSharer, engine::Component);

void MaterialSharer::RendererMaterialAssociation::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("idxFrom", idxFrom);
  visitor.Field("targetRenderer", targetRenderer);
  visitor.Field("idxTo", idxTo);
}

void MaterialSharer::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("rendererToShareWith", rendererToShareWith);
  visitor.Field("rendererAssociationToShareWith", rendererAssociationToShareWith);
}

void MaterialSharer::Init() { myRenderer = GetComponent<engine::Renderer>(); }

void MaterialSharer::Start() {
  if (!myRenderer) Init();
  OnMaterialChanged();
}

void MaterialSharer::OnMaterialChanged() {
  engine::Renderer* own = myRenderer.get();
  if (own == nullptr) return;
  // A local copy, so the source list stays fixed while the targets are changed.
  const std::vector<std::shared_ptr<engine::Material>> materials = own->materials();
  for (const auto& target : rendererToShareWith) {
    if (target) target->SetSharedMaterials(materials);
  }
  for (const auto& association : rendererAssociationToShareWith) {
    engine::Renderer* target = association.targetRenderer.get();
    if (target == nullptr || association.idxFrom < 0 || static_cast<size_t>(association.idxFrom) >= materials.size() ||
        association.idxTo < 0) {
      continue;
    }
    std::vector<std::shared_ptr<engine::Material>> shared = target->sharedMaterials();
    if (static_cast<size_t>(association.idxTo) >= shared.size()) continue;
    // With idxFrom 1 and idxTo 0, the target's first slot takes this renderer's second material
    // and its other slots stay.
    shared[static_cast<size_t>(association.idxTo)] = materials[static_cast<size_t>(association.idxFrom)];
    target->SetSharedMaterials(std::move(shared));
  }
}
