#pragma once
// Keeps decorative renderers and particles below it only on devices whose
// performance mark is above `toggleMark`; checked each time it is enabled.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

class PerformanceRendererToggle : public engine::MonoBehaviour {
 public:
  // -1 keeps everything on unless the scene sets a mark.
  float toggleMark = -1.0f;

  const std::vector<engine::Ref<engine::Renderer>>& renderers() const { return renderers_; }
  const std::vector<engine::Ref<engine::ParticleSystem>>& particles() const { return particles_; }

  void OnEnable() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  std::vector<engine::Ref<engine::Renderer>> renderers_;
  std::vector<engine::Ref<engine::ParticleSystem>> particles_;
};
