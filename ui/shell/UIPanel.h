#pragma once
// Marks a feature panel: while enabled it is listed by the panel registry
// (UIRoot), which answers which panel is in front.

#include <cstdint>

#include "engine/Behaviour.h"

class UIPanel : public engine::MonoBehaviour {
 public:
  int32_t particlesOrderInLayerAllowed = 2;
  bool avoidParticlesCheck = false;
  bool hasInputs = true;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
