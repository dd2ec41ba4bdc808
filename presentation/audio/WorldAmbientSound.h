#pragma once
// A placed ambient source heard only near the camera: started and stopped by
// distance every 0.1 s or so of game time, muted while effects are off or
// the game is paused.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/RandomStream.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class WorldAmbientSound : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<engine::Transform> myListener;
  float maxDistance = 0;
  float nextUpdateTime = -1;

  void Start() override;
  void Update() override;

 private:
  // Its own numbers: a sound must not move the generator the match draws from.
  engine::RandomStream draws_{0xa3b1};
};
