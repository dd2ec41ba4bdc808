/*
 * Runs a particle system ahead by one start lifetime while chosen modules are temporarily
 * switched, then plays it normally. OnEnable passes over the configured modules twice, around the
 * simulation, and SetupModuleConfig swaps states through wasEnabled. The second pass depends on
 * what the first one saved there.
 */
#include "presentation/effects/CustomParticlePrewarm.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_TYPE(CustomParticlePrewarm, engine::Component);
ENGINE_REGISTER_ENUM(CustomParticlePrewarm::ParticleModule, Emission, Shape, VelocityOverLifeTime,
                     LimitVelocityOverLifeTime, InheritVelocity, ForceOverLifetime, ColorOverLifeTime, ColorBySpeed,
                     SizeOverLifetime, SizeBySpeed, RotationOverLifetime, RotationBySpeed, ExternalForces, Noise,
                     Collision, Triggers, SubEmitters, TextureSheetAnimation, Lights, Trails, CustomData);

namespace {

engine::ParticleSystemModule EngineModule(CustomParticlePrewarm::ParticleModule module) {
  using M = CustomParticlePrewarm::ParticleModule;
  using E = engine::ParticleSystemModule;
  // Matched name by name, so nothing depends on the two enums sharing numbers or spelling.
  switch (module) {
    case M::Emission: return E::Emission;
    case M::Shape: return E::Shape;
    case M::VelocityOverLifeTime: return E::VelocityOverLifetime;
    case M::LimitVelocityOverLifeTime: return E::LimitVelocityOverLifetime;
    case M::InheritVelocity: return E::InheritVelocity;
    case M::ForceOverLifetime: return E::ForceOverLifetime;
    case M::ColorOverLifeTime: return E::ColorOverLifetime;
    case M::ColorBySpeed: return E::ColorBySpeed;
    case M::SizeOverLifetime: return E::SizeOverLifetime;
    case M::SizeBySpeed: return E::SizeBySpeed;
    case M::RotationOverLifetime: return E::RotationOverLifetime;
    case M::RotationBySpeed: return E::RotationBySpeed;
    case M::ExternalForces: return E::ExternalForces;
    case M::Noise: return E::Noise;
    case M::Collision: return E::Collision;
    case M::Triggers: return E::Triggers;
    case M::SubEmitters: return E::SubEmitters;
    case M::TextureSheetAnimation: return E::TextureSheetAnimation;
    case M::Lights: return E::Lights;
    case M::Trails: return E::Trails;
    case M::CustomData: return E::CustomData;
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return E::Emission;
}

}  // namespace

void CustomParticlePrewarm::ParticleModuleConfig::Fields(engine::FieldVisitor& v) {
  v.Field("module", module);
  v.Field("enabled", enabled);
  v.Field("wasEnabled", wasEnabled);
}

void CustomParticlePrewarm::SetupModuleConfig(ParticleModuleConfig& config, bool reset) {
  engine::ParticleSystem* ps = system.get();
  if (ps == nullptr) return;
  const engine::ParticleSystemModule module = EngineModule(config.module);
  // Has to be read before the switch below, or the state to go back to is lost. With the module
  // off and `enabled` true, the first pass turns it on and saves false; the reset pass turns it
  // off and saves true.
  const bool current = ps->IsModuleEnabled(module);
  ps->SetModuleEnabled(module, reset ? config.wasEnabled : config.enabled);
  config.wasEnabled = current;
}

void CustomParticlePrewarm::OnEnable() {
  // A system assigned beforehand is kept; the lookup on the same object only fills an empty
  // reference.
  if (!system) system = GetComponent<engine::ParticleSystem>();
  engine::ParticleSystem* ps = system.get();
  if (ps == nullptr) return;
  for (ParticleModuleConfig& config : modulesConfigOnPrewarm) SetupModuleConfig(config, false);
  // Children are simulated too, and the system restarts from zero, so particles from an earlier
  // enable do not add up. At 10 particles a second and a lifetime of 2 s this leaves 20.
  ps->Simulate(ps->startLifetime(), true, true);
  for (ParticleModuleConfig& config : modulesConfigOnPrewarm) SetupModuleConfig(config, true);
  ps->Play();
}

void CustomParticlePrewarm::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("modulesConfigOnPrewarm", modulesConfigOnPrewarm);
  v.Field("system", system);
}
