#pragma once
// A ball's look: the part the match controller calls.

#include "engine/Behaviour.h"

namespace Rerora::Ball {

class BallGraphics : public engine::MonoBehaviour {
 public:
  void ResetMaterial() {}
};

}  // namespace Rerora::Ball
