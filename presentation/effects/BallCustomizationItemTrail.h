#pragma once
// The trail object of a ball cosmetic: its trail renderers and particle
// systems, started, stopped, tinted and faded by the ball's graphics. The
// tint lives in each material's "_TintColor"; the defaults are what the
// materials held when the trail was made or last given its settings.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "presentation/effects/BallCustomizationItemModelSO.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
}

class BallCustomizationItemTrail : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTintColor = "_TintColor";
  static constexpr float kTrailTime = 0.5f;

  // ---- template data ----
  std::vector<engine::Ref<engine::TrailRenderer>> allTrailRenderer;
  std::vector<engine::Ref<engine::ParticleSystem>> allParticleSystem;

  // One per "_TintColor" material, renderer by renderer, material by material.
  std::vector<engine::Color> defaultColors, currentColors;

  void Awake() override { Initialize(); }
  void Initialize();
  void SetCustomMaterial(const std::vector<BallCustomizationItemModelSO::MaterialSettings>& materialSettings);
  void EnableTrail();
  void DisableTrail();
  void SetTrailCustomColor(engine::Color c);
  // Each tinted material's alpha moves toward 0 by the fraction `by`.
  void FadeOut(float by);
  void ResetDefaulColor();

  void Fields(engine::FieldVisitor& v) override;

 private:
  // The tinted materials in colour-list order (own copies of the renderers).
  std::vector<std::shared_ptr<engine::Material>> TintedMaterials();
};
