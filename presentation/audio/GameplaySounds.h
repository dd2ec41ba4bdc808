#pragma once
// The stadium's sound during a match, on the match controller's object: the
// ambience loop, random crowd swells (each loops its clip for 14 to 18 s,
// fading in over its first 3 s and out over its last 3 s, then 6 to 9.5 s of
// quiet) and the referee's whistles. Swell timing runs on the game clock,
// so it stands still while the game is paused.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/RandomStream.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class GameplaySounds : public engine::MonoBehaviour {
 public:
  using ClipPtr = std::shared_ptr<engine::AudioClip>;

  static constexpr float kFadeSeconds = 3;

  // ---- scene data ----
  ClipPtr supportersSound;
  // Not used: the whistles are played by name.
  ClipPtr startWistle, tripleWistle;
  std::vector<ClipPtr> randomCrowdSounds;
  float minRandomTime = 6;
  float maxRandomTime = 9.5f;

  // ---- state ----
  engine::Ref<engine::AudioSource> randomSoundsSource;
  float randomSourceVolume = 0.66f;
  // Game clock of the next swell; not positive: none.
  float nextRandomTimer = -1;
  // Game clock at which the current swell ends; not positive: none.
  float randomSoundsLoopTime = -1;
  int32_t lastRandomSoundIndex = 0;

  void PlayAmbientSound();
  // Stops every ambient sound of the audio manager, not only this one.
  void StopAmbientSound();
  void StartRandomSounds();
  void StopRandomSounds();
  void PlayWistle();
  void PlayTripleWistle();
  void FadeInRandomSource(float dur);
  void FadeOutRandomSource(float dur);

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // Swell picks and times draw here: the crowd must not move the shared generator the
  // striker and the bots draw from.
  engine::RandomStream draws_{0x5e11};
  // False when there is no swell to choose.
  bool ChooseNextSwell(float now);
  static engine::Routine FadeIn(engine::Ref<GameplaySounds> self, float duration);
  static engine::Routine FadeOut(engine::Ref<GameplaySounds> self, float duration);
};
