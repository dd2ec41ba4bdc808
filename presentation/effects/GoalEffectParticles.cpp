/*
 * Adds a particle object to the base goal effect. InstantiateEffect creates it under the holder
 * and remembers the system on its first child; playing, stopping and destroying then act on that
 * system, or do nothing if none was found.
 */
#include "presentation/effects/GoalEffectParticles.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(GoalEffectParticles, GoalEffectBase);

void GoalEffectParticles::InstantiateEffect(const GoalEffectScriptableElement& data, engine::Transform* ball) {
  GoalEffectBase::InstantiateEffect(data, ball);
  std::shared_ptr<engine::Template> source = engine::Template::Load(data.effectObject);
  if (!source) {
    engine::Debug::LogError("GoalEffectParticles: no effect template '" + data.effectObject + "'");
    return;
  }
  // Created as a child of the holder, so moving the holder in PlayEffect carries the particles
  // along.
  engine::GameObject* created = engine::Instantiate(source, gameObject());
  if (created == nullptr || created->transform()->childCount() == 0) return;
  engine::Transform* first = created->transform()->GetChild(0);
  particleSystem = engine::Ref<engine::ParticleSystem>(first->gameObject()->GetComponent<engine::ParticleSystem>());
  // The child keeps its distance from the holder afterwards, so with the holder at the origin the
  // two coincide.
  if (particleSystem) first->SetPosition(engine::Vector3::zero());
}

void GoalEffectParticles::PlayEffect(engine::Vector3 netIntersectionPosition) {
  GoalEffectBase::PlayEffect(netIntersectionPosition);
  if (engine::ParticleSystem* ps = particleSystem.get()) ps->Play();
}

void GoalEffectParticles::StopEffectPlaying() {
  if (engine::ParticleSystem* ps = particleSystem.get())
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void GoalEffectParticles::DestroyEffect() {
  if (engine::ParticleSystem* ps = particleSystem.get()) engine::Destroy(ps->gameObject());
}
