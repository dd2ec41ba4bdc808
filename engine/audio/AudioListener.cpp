/*
 * Holds the global volume, the pause flag and the log of started sounds in one function-local
 * state shared by the static methods. Sources write to the log through Record and read volume and
 * pause, while NowPlaying goes the other way and asks the live sources.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioSource.h"

ENGINE_REGISTER_TYPE(engine::AudioListener, engine::Component);

namespace engine {

namespace {

struct State {
  float volume = 1.0f;
  bool pause = false;
  std::vector<PlayedSound> played;
};

State& S() {
  static State state;
  // Registers the reset hook once, on first use; the state itself is replaced at each reset.
  static const bool hooked = [] {
    OnEngineReset([] { AudioListener::Reset(); });
    return true;
  }();
  (void)hooked;
  return state;
}

}  // namespace

float AudioListener::volume() { return S().volume; }
void AudioListener::SetVolume(float value) { S().volume = std::clamp(value, 0.0f, 1.0f); }
bool AudioListener::pause() { return S().pause; }
void AudioListener::SetPause(bool value) { S().pause = value; }

const std::vector<PlayedSound>& AudioListener::played() { return S().played; }
void AudioListener::ClearPlayed() { S().played.clear(); }

std::vector<std::string> AudioListener::NowPlaying() {
  std::vector<std::string> out;
  for (const AudioSource* s : AudioSource::all()) {
    if (!s->isActiveAndEnabled()) continue;
    // Volume and mute are not looked at, so a muted source is still listed.
    if (S().pause && !s->ignoreListenerPause()) continue;
    for (auto& name : s->soundingClips()) out.push_back(std::move(name));
  }
  return out;
}

void AudioListener::Record(PlayedSound sound) { S().played.push_back(std::move(sound)); }

void AudioListener::Reset() { S() = State{}; }

}  // namespace engine
