/*
 * Reads local bounds through the sibling filter's sharedMesh(), not mesh(), so asking for bounds
 * does not make a private copy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

ENGINE_REGISTER_TYPE(engine::MeshRenderer, engine::Renderer);

namespace engine {

Bounds MeshRenderer::localBounds() const {
  const auto* filter = GetComponent<MeshFilter>();
  if (filter == nullptr || !filter->sharedMesh()) return {};
  return filter->sharedMesh()->bounds();
}

}  // namespace engine
