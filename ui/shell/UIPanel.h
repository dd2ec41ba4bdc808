#pragma once
// Marks a feature panel: while enabled it is listed by the panel registry
// (UIRoot), which answers which panel is in front. The registry sits above
// the shell, so a panel reports through two hooks that the composition root
// binds; unbound, nobody is told.

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"

class UIPanel : public engine::MonoBehaviour {
 public:
  int32_t particlesOrderInLayerAllowed = 2;
  bool avoidParticlesCheck = false;
  bool hasInputs = true;

  static inline std::function<void(UIPanel*)> onPanelEnabled;
  static inline std::function<void(UIPanel*)> onPanelDisabled;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
