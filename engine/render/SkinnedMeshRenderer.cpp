/*
 * Gives a skinned mesh renderer its local bounds and lists its serialised fields after those of
 * the base renderer.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Mesh.h"

ENGINE_REGISTER_TYPE(engine::SkinnedMeshRenderer, engine::Renderer);

namespace engine {

Bounds SkinnedMeshRenderer::localBounds() const {
  if (localBounds_) return *localBounds_;
  // Without a mesh or explicit bounds the result is a default-constructed Bounds.
  return mesh_ ? mesh_->bounds() : Bounds{};
}

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v.Field("bones", bones_);
  v.Field("rootBone", rootBone_);
  v.Field("updateWhenOffscreen", updateWhenOffscreen_);
}

}  // namespace engine
