#pragma once
// A ball's look: the part the match controller and the flight call. The
// trail, materials and effects come with the ball's effects.

#include "engine/Behaviour.h"

namespace Rerora::Ball {

class BallGraphics : public engine::MonoBehaviour {
 public:
  bool trailEnabled = false;

  void ResetMaterial() {}
  void EnableTrail() { trailEnabled = true; }
  void DisableTrail() { trailEnabled = false; }
  // A flight starts.
  void OnBallShot() {}
};

}  // namespace Rerora::Ball
