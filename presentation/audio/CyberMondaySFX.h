#pragma once
// Bursts of particles with a sound at random intervals, following the first
// particle system: idle (counting down on the game clock) or playing.

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/RandomStream.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

class CyberMondaySFX : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystemArray;
  std::shared_ptr<engine::AudioClip> audioClip;
  float startDelay = 0.25f;
  float effectDuration = 2;
  float timeFreqMin = 4;
  float timeFreqMax = 10;
  bool isPlaying = false;
  float sfxTime = -1;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // Its own numbers: a sound must not move the generator the match draws from.
  engine::RandomStream draws_{0xc7e5};
  void Idle(float countdown);
  void SetMaxParticles(int32_t count);
};
