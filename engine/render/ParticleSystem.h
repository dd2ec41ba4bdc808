#pragma once
// ParticleSystem: a deterministic count of live particles. Each particle
// lives startLifetime seconds; emission at rateOverTime spreads births evenly
// over time, so the count depends only on the time simulated, not on how it
// was split into frames. Systems advance in their own Update (scaled time
// times simulationSpeed, or unscaled time).
//
// States: Stopped, Playing, Paused. A non-looping system stops emitting at
// the end of its duration and becomes Stopped when its last particle dies.
// Stop() ends emission at once; existing particles live out their lifetime
// unless the stop also clears them.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/MinMaxGradient.h"

namespace engine {

class MeshRenderer;

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// What a system emits from: a circle or sphere of the shape radius, or a mesh renderer's mesh.
enum class ParticleSystemShapeType { Sphere, Circle, MeshRenderer };
// Where emitted particles live: moving with their object (Local) or left behind in the world.
enum class ParticleSystemSimulationSpace : int32_t { Local = 0, World = 1, Custom = 2 };

enum class ParticleSystemModule {
  Emission, Shape, VelocityOverLifetime, LimitVelocityOverLifetime, ForceOverLifetime, ColorOverLifetime,
  SizeOverLifetime, RotationOverLifetime, Noise, Collision, SubEmitters, TextureSheetAnimation, Lights, Trails,
  InheritVelocity, ColorBySpeed, SizeBySpeed, RotationBySpeed, ExternalForces, Triggers, CustomData,
};

struct Particle {
  float startLifetime = 0.0f;
  float remainingLifetime = 0.0f;
  float startSize = 1.0f;
  Color startColor = Color::white();
};

class ParticleSystem : public Behaviour {
 public:
  ParticleSystem();

  // ---- main settings ----
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.05f; }
  bool loop() const { return loop_; }
  void SetLoop(bool value) { loop_ = value; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float startSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  // A plain start colour; a gradient or range reads at the cycle's start.
  Color startColor() const { return startColor_.Evaluate(0.0f); }
  void SetStartColor(Color color) { startColor_ = MinMaxGradient(color); }
  const MinMaxGradient& startColorValue() const { return startColor_; }
  void SetStartColor(const MinMaxGradient& value) { startColor_ = value; }
  int32_t maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int32_t count) { maxParticles_ = count < 0 ? 0 : count; }
  float simulationSpeed() const { return simulationSpeed_; }
  void SetSimulationSpeed(float speed) { simulationSpeed_ = speed; }
  ParticleSystemSimulationSpace simulationSpace() const { return simulationSpace_; }
  void SetSimulationSpace(ParticleSystemSimulationSpace space) { simulationSpace_ = space; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool value) { useUnscaledTime_ = value; }

  // ---- emission ----
  float emissionRate() const { return rateOverTime_; }
  void SetEmissionRate(float perSecond) { rateOverTime_ = perSecond < 0.0f ? 0.0f : perSecond; }
  bool emissionEnabled() const { return IsModuleEnabled(ParticleSystemModule::Emission); }
  void SetEmissionEnabled(bool value) { SetModuleEnabled(ParticleSystemModule::Emission, value); }

  // ---- shape: the radius of the circle or sphere it emits from ----
  float shapeRadius() const { return shapeRadius_; }
  void SetShapeRadius(float radius) { shapeRadius_ = radius < 0.0f ? 0.0f : radius; }
  ParticleSystemShapeType shapeType() const { return shapeType_; }
  void SetShapeType(ParticleSystemShapeType type) { shapeType_ = type; }
  // The renderer a MeshRenderer shape emits from.
  MeshRenderer* shapeMeshRenderer() const;
  void SetShapeMeshRenderer(MeshRenderer* renderer);

  // ---- colour over lifetime (its module off by default) ----
  const MinMaxGradient& colorOverLifetime() const { return colorOverLifetime_; }
  void SetColorOverLifetime(const MinMaxGradient& value) { colorOverLifetime_ = value; }

  // ---- modules (only Emission changes the simulation) ----
  bool IsModuleEnabled(ParticleSystemModule module) const;
  void SetModuleEnabled(ParticleSystemModule module, bool enabled);

  // ---- control; withChildren also drives systems on child objects ----
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Adds particles now, playing or not (up to maxParticles).
  void Emit(int32_t count);
  // Advances by `seconds` at once (from the start when restart), then pauses,
  // as editors preview a system.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  // Playing and still producing particles.
  bool isEmitting() const;
  bool IsAlive(bool withChildren = true) const;
  int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
  const std::vector<Particle>& GetParticles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }

  void Awake() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  enum class State { Stopped, Playing, Paused };
  std::vector<ParticleSystem*> Family(bool withChildren);
  std::vector<const ParticleSystem*> Family(bool withChildren) const;
  void Advance(double dt);
  void Spawn(float age);

  float duration_ = 5.0f;
  bool loop_ = true;
  bool playOnAwake_ = true;
  float startLifetime_ = 5.0f;
  float startSize_ = 1.0f;
  float startSpeed_ = 5.0f;
  MinMaxGradient startColor_;
  MinMaxGradient colorOverLifetime_;
  int32_t maxParticles_ = 1000;
  float simulationSpeed_ = 1.0f;
  ParticleSystemSimulationSpace simulationSpace_ = ParticleSystemSimulationSpace::Local;
  bool useUnscaledTime_ = false;
  float rateOverTime_ = 10.0f;
  float shapeRadius_ = 1.0f;
  ParticleSystemShapeType shapeType_ = ParticleSystemShapeType::Sphere;
  Ref<MeshRenderer> shapeMeshRenderer_;
  uint32_t modules_ = 1u;  // Emission on

  State state_ = State::Stopped;
  double time_ = 0.0;
  double emitDebt_ = 0.0;  // fractional particles owed to the emission rate
  bool cycleDone_ = false;
  std::vector<Particle> particles_;
};

}  // namespace engine
