#pragma once
// SkinnedMeshRenderer: a mesh deformed by bones. Headless, so its bounds are
// the local bounds it was given (by default those of its mesh).

#include <memory>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class Transform;

class SkinnedMeshRenderer : public Renderer {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::vector<Ref<Transform>>& bones() const { return bones_; }
  void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
  Ref<Transform> rootBone() const { return rootBone_; }
  void SetRootBone(Transform* bone) { rootBone_ = bone; }
  bool updateWhenOffscreen() const { return updateWhenOffscreen_; }
  void SetUpdateWhenOffscreen(bool value) { updateWhenOffscreen_ = value; }

  // Explicit local bounds win over the mesh's.
  Bounds localBounds() const override;
  void SetLocalBounds(Bounds bounds) { localBounds_ = bounds; }

  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> rootBone_;
  std::optional<Bounds> localBounds_;
  bool updateWhenOffscreen_ = false;
};

}  // namespace engine
