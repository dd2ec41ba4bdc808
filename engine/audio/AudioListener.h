#pragma once
// AudioListener: the ears of the scene, with the global volume and pause, and
// a record of every sound started (tests read what played).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class AudioSource;

struct PlayedSound {
  std::string source;  // game object name
  std::string clip;
  bool oneShot = false;
  float volume = 1.0f;  // source volume times one-shot scale
  int32_t frame = 0;
};

class AudioListener : public Behaviour {
 public:
  AudioListener() { SetReceivesFrameHooks(false); }

  // 0..1, applies to every source.
  static float volume();
  static void SetVolume(float value);
  // Halts every source that does not ignore the listener pause.
  static bool pause();
  static void SetPause(bool value);

  // Sounds started since the engine started (or the last clear), in order.
  static const std::vector<PlayedSound>& played();
  static void ClearPlayed();
  // Clips sounding now: main clips and one-shots of playing sources.
  static std::vector<std::string> NowPlaying();

  static void Record(PlayedSound sound);
  static void Reset();
};

}  // namespace engine
