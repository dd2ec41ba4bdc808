#pragma once
// Groups of scene meshes, one for each role: the striker's view and the
// keeper's view each switch off what the other camera never shows.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/MeshRenderer.h"

class MeshRendererDeactivator : public engine::MonoBehaviour {
 public:
  struct MeshRendererGroup {
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;

    void Fields(engine::FieldVisitor& v);
  };

  std::vector<MeshRendererGroup> Groups;

  // An index outside the groups does nothing.
  void ActivateSet(int32_t idx) { SetGroup(idx, true); }
  void DeactivateSet(int32_t idx) { SetGroup(idx, false); }

  void Fields(engine::FieldVisitor& v) override;

 private:
  void SetGroup(int32_t idx, bool enabled);
};
