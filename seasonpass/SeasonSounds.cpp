/*
 * Forwards season sounds to the audio manager and drops them silently when there is none; delayed
 * ones play at volume 1.0.
 */
#include "seasonpass/SeasonSounds.h"

#include "presentation/audio/GameAudioManager.h"

namespace SeasonSounds {
void Play(const std::string& name, float volume) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume, false);
}
void PlayDelayed(const std::string& name, float delaySeconds) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundDelayed(name, 1.0f, delaySeconds);
}
}  // namespace SeasonSounds
