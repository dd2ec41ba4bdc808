#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same object.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  // The filter's mesh bounds; empty at the origin without a mesh.
  Bounds localBounds() const override;
};

}  // namespace engine
