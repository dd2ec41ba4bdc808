/*
 * Simulates how many particles are alive and how old they are; positions, shape and speed play no
 * part. Update scales the frame time and hands it to Advance, which ages the living, works out how
 * much of the step may emit, and turns rate times time into births through Spawn. Simulate drives
 * the same Advance by hand, while Emit calls Spawn directly and leaves the cycle alone. Play,
 * Pause and Stop switch state_ across a Family of systems, and Advance acts on it at its next
 * call.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER_TYPE(engine::ParticleSystem, engine::Component);

namespace engine {

ParticleSystem::ParticleSystem() = default;

bool ParticleSystem::IsModuleEnabled(ParticleSystemModule module) const {
  return (modules_ & (1u << static_cast<uint32_t>(module))) != 0;
}

void ParticleSystem::SetModuleEnabled(ParticleSystemModule module, bool enabled) {
  // The enumerator's value is its bit position. Emission is 0, which is why modules_ starts as 1u.
  const uint32_t bit = 1u << static_cast<uint32_t>(module);
  modules_ = enabled ? (modules_ | bit) : (modules_ & ~bit);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  // Self first, then children depth first, inactive ones included.
  return GetComponentsInChildren<ParticleSystem>(true);
}

std::vector<const ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  std::vector<const ParticleSystem*> out;
  for (ParticleSystem* p : const_cast<ParticleSystem*>(this)->Family(withChildren)) out.push_back(p);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (p->state_ == State::Playing) continue;
    // Only a stopped system starts a new cycle; a paused one resumes with its time and its
    // fraction of an owed particle intact.
    if (p->state_ == State::Stopped) {
      p->time_ = 0.0;
      p->emitDebt_ = 0.0;
      p->cycleDone_ = false;
    }
    p->state_ = State::Playing;
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren))
    if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->state_ = State::Stopped;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Spawn(float age) {
  // At the cap the birth is lost, not postponed: Advance has already taken it off emitDebt_.
  if (particleCount() >= maxParticles_) return;
  Particle particle;
  particle.startLifetime = startLifetime_;
  particle.remainingLifetime = startLifetime_ - age;
  particle.startSize = startSize_;
  // A gradient start colour reads at the point of the cycle the particle is born.
  particle.startColor = startColor_.Evaluate(duration_ > 0.0f ? static_cast<float>(time_) / duration_ : 0.0f);
  // In a long step a particle can be born and die before the step ends; it is then not added.
  if (particle.remainingLifetime > 0.0f) particles_.push_back(particle);
}

void ParticleSystem::Emit(int32_t count) {
  for (int32_t i = 0; i < count; ++i) Spawn(0.0f);
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (restart) {
      p->particles_.clear();
      // Marked Stopped so that the Play call below resets the time, the debt and the end-of-cycle
      // flag.
      p->state_ = State::Stopped;
    }
    if (p->state_ != State::Paused) p->Play(false);
    p->state_ = State::Playing;
    // The seconds go in unscaled; simulationSpeed_ applies only in Update.
    p->Advance(static_cast<double>(seconds));
    // A non-looping system that finished inside Advance is Stopped by now and stays so.
    if (p->state_ == State::Playing) p->state_ = State::Paused;
  }
}

bool ParticleSystem::isEmitting() const {
  return state_ == State::Playing && !cycleDone_ && emissionEnabled() && rateOverTime_ > 0.0f;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (const ParticleSystem* p : Family(withChildren))
    if (p->state_ == State::Playing || !p->particles_.empty()) return true;
  return false;
}

void ParticleSystem::Advance(double dt) {
  if (dt <= 0.0 || state_ == State::Paused) return;
  // Age the living first, so new particles start with their full time.
  for (auto& p : particles_) p.remainingLifetime -= static_cast<float>(dt);
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
  // A stopped system gets this far so that its remaining particles still age and die.
  if (state_ != State::Playing) return;

  double emitTime = dt;
  if (!loop_) {
    if (cycleDone_) {
      emitTime = 0.0;
    } else if (time_ + dt >= duration_) {
      // Only the part of the step before the end of the cycle emits. With duration 0.5, time 0.375
      // and a step of 0.25, emitTime is 0.125.
      emitTime = duration_ - time_;
      cycleDone_ = true;
    }
  }
  time_ += dt;
  if (loop_) {
    while (time_ >= duration_) time_ -= duration_;
  } else if (time_ > duration_) {
    time_ = duration_;
  }

  if (emissionEnabled() && rateOverTime_ > 0.0f && emitTime > 0.0) {
    const double rate = rateOverTime_;
    emitDebt_ += rate * emitTime;
    // Births spread over the step: the one owed longest is oldest now.
    const double tail = dt - emitTime;  // time after emission ended in this step
    // At rate 8 a step of 0.375 owes 3 particles, and the debt left after each birth gives ages
    // 0.25, 0.125 and 0. Any fraction below 1 waits for the next step, which keeps the count
    // independent of the frame split.
    while (emitDebt_ >= 1.0) {
      emitDebt_ -= 1.0;
      Spawn(static_cast<float>(emitDebt_ / rate + tail));
    }
  }
  if (cycleDone_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Awake() {
  if (playOnAwake_) Play(false);
}

void ParticleSystem::Update() {
  const float dt = useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  Advance(static_cast<double>(dt) * simulationSpeed_);
}

MeshRenderer* ParticleSystem::shapeMeshRenderer() const { return shapeMeshRenderer_.get(); }

void ParticleSystem::SetShapeMeshRenderer(MeshRenderer* renderer) { shapeMeshRenderer_ = Ref<MeshRenderer>(renderer); }

void ParticleSystem::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("duration", duration_);
  v.Field("loop", loop_);
  v.Field("playOnAwake", playOnAwake_);
  v.Field("startLifetime", startLifetime_);
  v.Field("startSize", startSize_);
  v.Field("startSpeed", startSpeed_);
  v.Field("startColor", startColor_);
  v.Field("maxParticles", maxParticles_);
  v.Field("simulationSpeed", simulationSpeed_);
  auto space = static_cast<int32_t>(simulationSpace_);
  v.Field("simulationSpace", space);
  // The enum is visited as an integer; a value outside 0 to 2 leaves the current space unchanged.
  if (space >= 0 && space <= 2) simulationSpace_ = static_cast<ParticleSystemSimulationSpace>(space);
  v.Field("rateOverTime", rateOverTime_);
  v.Field("shapeRadius", shapeRadius_);
  bool emission = emissionEnabled();
  v.Field("emissionEnabled", emission);
  SetEmissionEnabled(emission);
  v.Field("colorOverLifetime", colorOverLifetime_);
  bool colorOverLifetimeOn = IsModuleEnabled(ParticleSystemModule::ColorOverLifetime);
  v.Field("colorOverLifetimeEnabled", colorOverLifetimeOn);
  SetModuleEnabled(ParticleSystemModule::ColorOverLifetime, colorOverLifetimeOn);
}

}  // namespace engine
