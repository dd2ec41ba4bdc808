/*
 * Receives two messages by name and passes each on as a sound request to the audio manager.
 */
#include "rewards/bags/PiggyCoinSound.h"

#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "presentation/audio/GameAudioManager.h"

namespace {
void Play(const char* sound) {
  // Without an audio manager the request is simply dropped.
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, 1.0f);
}
}  // namespace

void PiggyCoinSound::PlayCoinShakeSound() { Play(kCoinShakeSound); }

void PiggyCoinSound::PlayLandSound() { Play(kLandSound); }

const engine::MessageTable& PiggyCoinSound::Messages() const {
  // Built on the first call and then shared by all instances. The strings are what senders
  // address, so they must match the event names exactly.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("PlayCoinShakeSound", &PiggyCoinSound::PlayCoinShakeSound),
                                           engine::Message("PlayLandSound", &PiggyCoinSound::PlayLandSound)});
  return table;
}

ENGINE_REGISTER_TYPE(PiggyCoinSound, engine::MonoBehaviour);
