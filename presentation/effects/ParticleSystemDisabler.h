#pragma once
// Pauses a particle system no camera sees: emission off and stopped while unseen, back on and
// playing when a camera sees its renderer again.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/RendererVisibility.h"

namespace engine {
class ParticleSystem;
}

class ParticleSystemDisabler : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ParticleSystem> system;

  void OnBecameVisible();
  void OnBecameInvisible();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::RendererVisibility::WatchId watch_ = 0;
};
