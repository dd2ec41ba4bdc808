#pragma once
// The season pages' sounds, played through the game's audio when it exists.

#include <string>

namespace SeasonSounds {
void Play(const std::string& name, float volume = 1.0f);
// Played by the audio after `delaySeconds`, whatever becomes of the caller.
void PlayDelayed(const std::string& name, float delaySeconds);
}
