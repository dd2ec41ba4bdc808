#pragma once
// The audio manager the game instantiates, reached by every caller through
// Instance. The match and menu sounds are added on top by the match view.

#include "presentation/audio/AudioManager.h"

class GameAudioManager : public AudioManager {
 public:
  // The menu music level.
  static constexpr float STANDARD_MUSIC_VOLUME = 0.4f;

  // Null until one is created (and again once it is destroyed).
  static GameAudioManager* Instance();

  bool firstTimeForMusic = true;

  void Awake() override;
  void OnDestroy() override;
};
