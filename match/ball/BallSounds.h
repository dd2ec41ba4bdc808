#pragma once
// A ball's sounds: the part the flight calls. The clips and their playback
// come with the ball's effects.

#include "engine/Behaviour.h"

namespace Rerora::Ball {

class BallSounds : public engine::MonoBehaviour {
 public:
  // The ball passed through a fire ring.
  void PlayFireRing() {}
};

}  // namespace Rerora::Ball
