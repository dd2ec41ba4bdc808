#pragma once
// Projector: casts a material onto what lies below it, such as a ball's blob
// shadow. Nothing is drawn here; the game switches it and reads its state.

#include "engine/Behaviour.h"

namespace engine {

class Projector : public Behaviour {
 public:
  Projector() { SetReceivesFrameHooks(false); }
};

}  // namespace engine
