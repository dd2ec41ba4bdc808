/*
 * Gives a filter its private mesh on demand: the first mesh() call replaces the shared mesh with a
 * copy, and later calls return that copy.
 */
#include "engine/render/MeshFilter.h"

#include "engine/Assets.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"

ENGINE_REGISTER_TYPE(engine::MeshFilter, engine::Component);

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (!owned_) {
    auto copy = Mesh::Create();
    if (mesh_) {
      copy->SetName(mesh_->name() + " Instance");
      // Vertices go first because the setters after them check lengths and indices against the
      // vertex count; SetBounds follows because SetVertices recomputes the bounds.
      copy->SetVertices(mesh_->vertices());
      copy->SetTriangles(mesh_->triangles());
      copy->SetUVs(mesh_->uv());
      copy->SetColors(mesh_->colors());
      copy->SetNormals(mesh_->normals());
      copy->SetBounds(mesh_->bounds());
      if (mesh_->isDynamic()) copy->MarkDynamic();
    }
    mesh_ = std::move(copy);
    owned_ = true;
  }
  return mesh_;
}

void MeshFilter::Fields(FieldVisitor& v) {
  Component::Fields(v);
  if (v.BeginField("mesh")) {
    AssetSlot slot = MakeAssetSlot<Mesh, Mesh>(mesh_, kMeshAsset);
    v.Asset(slot);
    v.EndField();
  }
}

}  // namespace engine
