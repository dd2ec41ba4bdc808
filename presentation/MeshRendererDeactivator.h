#pragma once
// Two groups of scene meshes, one for each role: the striker's view and the
// keeper's view each switch off what the other camera never shows.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class MeshRendererDeactivator : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kSetCount = 2;

  std::vector<engine::Ref<engine::GameObject>> set0, set1;

  void ActivateSet(int32_t index) { SetActive(index, true); }
  void DeactivateSet(int32_t index) { SetActive(index, false); }

  void Fields(engine::FieldVisitor& v) override;

 private:
  void SetActive(int32_t index, bool active);
};
