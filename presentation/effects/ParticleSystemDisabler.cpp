/*
 * Plays a particle system while its renderer is visible and stops it while not. Awake leaves it
 * stopped with emission on and starts a visibility watch, whose callback drives the two handlers
 * until OnDestroy ends it.
 */
#include "presentation/effects/ParticleSystemDisabler.h"

#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(ParticleSystemDisabler, engine::Component);

void ParticleSystemDisabler::Awake() {
  system = GetComponent<engine::ParticleSystem>();
  if (engine::ParticleSystem* ps = system.get()) {
    ps->SetEmissionEnabled(true);
    ps->Stop();
  }
  // The callback holds a Ref, not a bare this, so a report arriving after this component is gone
  // does nothing.
  engine::Ref<ParticleSystemDisabler> self(this);
  watch_ = engine::RendererVisibility::Watch(GetComponent<engine::Renderer>(), [self](bool visible) {
    if (!self) return;
    if (visible) {
      self->OnBecameVisible();
    } else {
      self->OnBecameInvisible();
    }
  });
}

void ParticleSystemDisabler::OnDestroy() { engine::RendererVisibility::Unwatch(watch_); }

void ParticleSystemDisabler::OnBecameVisible() {
  engine::ParticleSystem* ps = system.get();
  if (ps == nullptr) return;
  ps->SetEmissionEnabled(true);
  ps->Play();
}

void ParticleSystemDisabler::OnBecameInvisible() {
  engine::ParticleSystem* ps = system.get();
  if (ps == nullptr) return;
  ps->SetEmissionEnabled(false);
  ps->Stop();
}
