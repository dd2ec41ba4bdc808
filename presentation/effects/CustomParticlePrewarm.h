#pragma once
// Prewarms its particle system with some modules switched for the prewarm only, each time it
// is enabled, then plays it with the modules as they were.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class FieldVisitor;
class ParticleSystem;
}  // namespace engine

class CustomParticlePrewarm : public engine::MonoBehaviour {
 public:
  enum class ParticleModule : int32_t {
    Emission = 0,
    Shape = 1,
    VelocityOverLifeTime = 2,
    LimitVelocityOverLifeTime = 3,
    InheritVelocity = 4,
    ForceOverLifetime = 5,
    ColorOverLifeTime = 6,
    ColorBySpeed = 7,
    SizeOverLifetime = 8,
    SizeBySpeed = 9,
    RotationOverLifetime = 10,
    RotationBySpeed = 11,
    ExternalForces = 12,
    Noise = 13,
    Collision = 14,
    Triggers = 15,
    SubEmitters = 16,
    TextureSheetAnimation = 17,
    Lights = 18,
    Trails = 19,
    CustomData = 20,
  };

  struct ParticleModuleConfig {
    ParticleModule module = ParticleModule::Emission;
    // The module's state during the prewarm.
    bool enabled = false;
    // Its state before; after the prewarm, the state it had during it.
    bool wasEnabled = false;
    void Fields(engine::FieldVisitor& v);
  };

  std::vector<ParticleModuleConfig> modulesConfigOnPrewarm;
  engine::Ref<engine::ParticleSystem> system;

  // Switches the module for the prewarm (saving its state), or back to the saved state (keeping
  // the prewarm's in its place) when `reset`.
  void SetupModuleConfig(ParticleModuleConfig& config, bool reset);

  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
};
