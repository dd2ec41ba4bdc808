#pragma once
// The customise hub background's light, faded out behind a big panel.

#include "engine/Routine.h"

class HubLightFade {
 public:
  // After a frame, takes the image "light" under the first child of the hub
  // background's elements and fades it to transparent over half a second.
  static engine::Routine Run();
};
