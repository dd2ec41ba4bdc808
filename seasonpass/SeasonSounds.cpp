#include "seasonpass/SeasonSounds.h"

#include "presentation/audio/GameAudioManager.h"

namespace SeasonSounds {
void Play(const std::string& name, float volume) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume, false);
}
}  // namespace SeasonSounds
