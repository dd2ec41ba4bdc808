/*
 * Alternates between a silent countdown and a burst of particles with a sound, as long as the
 * first particle system runs. Awake and OnEnable enter the idle state, and Update then counts
 * sfxTime down and switches state when it runs out. The one timer serves both states, so its
 * meaning depends on isPlaying.
 */
#include "presentation/audio/CyberMondaySFX.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(CyberMondaySFX, engine::Component);

void CyberMondaySFX::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("particleSystemArray", particleSystemArray);
  v.Field("audioClip", audioClip);
  v.Field("startDelay", startDelay);
  v.Field("effectDuration", effectDuration);
  v.Field("timeFreqMin", timeFreqMin);
  v.Field("timeFreqMax", timeFreqMax);
}

void CyberMondaySFX::SetMaxParticles(int32_t count) {
  for (const auto& system : particleSystemArray) {
    if (system) system->SetMaxParticles(count);
  }
}

// Hides the particles with a cap of zero instead of stopping the systems, because Update takes the
// first system's isPlaying as its signal to go on.
void CyberMondaySFX::Idle(float countdown) {
  isPlaying = false;
  sfxTime = countdown;
  SetMaxParticles(0);
}

void CyberMondaySFX::Awake() {
  Idle(startDelay);
  engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
  source->SetClip(audioClip);
  source->SetPlayOnAwake(false);
  source->SetLoop(false);
  source->SetVolume(1);
  audioSource = source;
}

void CyberMondaySFX::OnEnable() { Idle(startDelay); }

void CyberMondaySFX::Update() {
  if (particleSystemArray.empty() || !particleSystemArray.front()) return;
  const bool running = particleSystemArray.front()->isPlaying();
  const float dt = TimeManager::deltaTime();
  if (!isPlaying && running) {
    sfxTime -= dt;
    if (sfxTime > 0) return;
    isPlaying = true;
    sfxTime = effectDuration;
    SetMaxParticles(1000);
    for (const auto& system : particleSystemArray) {
      if (!system) continue;
      system->Stop();
      system->Play();
    }
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->Play3DSound(audioSource.get());
  } else if (isPlaying && !running) {
    Idle(startDelay);
    if (audioSource) audioSource->Stop();
  } else if (isPlaying && running) {
    sfxTime -= dt;
    // With the defaults, a burst of 2 s is followed by 4 to 10 s of idling.
    if (sfxTime <= 0) Idle(draws_.Range(timeFreqMin, timeFreqMax));
  }
}
