#pragma once
// The audio manager the game instantiates, reached by every caller through
// Instance: on top of the effects, music and ambience of AudioManager, the
// menu music and its hand-over to the match, and the crowd's reactions to
// shots ("oooh" after a post, "uuuh" after a near miss, cheers after goals)
// with their rate limits and volumes. A stadium with its own effects package
// replaces the default crowd clips.
//
// Two clocks: the game clock (TimeManager::time) and the engine's scaled
// time, which also stands still while the game is paused.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Hook.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "presentation/audio/AudioManager.h"

class GameAudioManager : public AudioManager {
 public:
  // The menu music level.
  static constexpr float STANDARD_MUSIC_VOLUME = 0.4f;
  static constexpr const char* kMenuMusic = "interface";

  // Null until one is created (and again once it is destroyed).
  static GameAudioManager* Instance();

  // What the crowd's reactions ask of the game; unset: none of it holds.
  struct Hooks {
    FK_HOOKS_OF("GameAudioManager::Hooks", Quillon::Core::Area::kPresentation);
    // Practice or a tutorial is being played: no reactions of the shooting race.
    FK_HOOK(quietGameplay, bool());
    // A duel of free kicks is being played.
    FK_HOOK(penaltyKicksMatch, bool());
    // Where the active targets of the match stand.
    FK_HOOK(activeTargetPositions, std::vector<engine::Vector3>());
  };
  static Hooks& hooks();

  // Game clock of the last cheer.
  float lastExultTime = -1;
  // Engine clock of the last "oooh" or "uuuh".
  float lastGoalPostExultTime = -1;
  bool firstTimeForMusic = true;
  // The last cheer clip; -1 before the first.
  int32_t prevExultRnd = -1;

  // The menu music; false (nothing done) while it already plays.
  bool PlayOffgameMusic();
  // Fades the menu music out for a match.
  void PlayIngameMusic();
  // "oooh" after a post in the modes with targets: unless forced, at most once
  // per 5 s and only next to an active target.
  void PlayGoalPostExultSoundSR(engine::Vector3 ballPos, bool forced);
  void PlayGoalPostExultSoundFK();
  void PlayGoalPostUuuhSoundFK();
  void PlayExultSound(bool forced);
  void PlayExultSoundBad();
  void PlayExultActualSound(float volume);
  // Towards 0.25 or 1, only while "dunk_music" plays.
  void LowerMusicVolume();
  void RestoreMusicVolume();
  void FadeMusicVolume(float volumeTo);
  void RestoreMusicVolumeFade(float volume);

  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Routine MusicVolumeTask(engine::Ref<GameAudioManager> self, float target, float rate);
};
