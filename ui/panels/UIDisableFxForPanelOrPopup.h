#pragma once
// Stops and clears the effects under a panel or popup while another panel or
// popup lies above their place, and plays them again when nothing does.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/ParticleSystem.h"

class UIDisableFxForPanelOrPopup : public engine::MonoBehaviour {
 public:
  // The first system stands for the whole list.
  void ForceUpdate(bool canPlay);

  // The place in the interface's sibling order these effects belong to.
  int32_t siblingIdx = 0;

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> fxList_;
};
