#pragma once
// MeshFilter: hands its mesh to the MeshRenderer beside it.

#include <memory>

#include "engine/Component.h"

namespace engine {

class Mesh;

class MeshFilter : public Component {
 public:
  MeshFilter() { SetReceivesFrameHooks(false); }

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = false;
  }
  // This filter's own copy of the mesh, made on first access (an empty mesh
  // when there is none).
  std::shared_ptr<Mesh> mesh();
  void SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = mesh_ != nullptr;
  }

  // "mesh": a mesh resource, or its parts (see PrimitiveMesh.h).
  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  bool owned_ = false;
};

}  // namespace engine
