/*
 * Extends the base effect's placing, sound and ball following with a particle system found on the
 * created object.
 */
#pragma once
// A goal effect made of a particle object.

#include "engine/render/ParticleSystem.h"
#include "presentation/effects/GoalEffectBase.h"

class GoalEffectParticles : public GoalEffectBase {
 public:
  void InstantiateEffect(const GoalEffectScriptableElement& data, engine::Transform* ballTransform) override;
  void PlayEffect(engine::Vector3 netIntersectionPosition) override;
  void StopEffectPlaying() override;
  void DestroyEffect() override;

  engine::ParticleSystem* GetParticleSystem() const { return particleSystem.get(); }

 private:
  // Empty until InstantiateEffect finds a system, and empty again once its object is destroyed.
  engine::Ref<engine::ParticleSystem> particleSystem;
};
