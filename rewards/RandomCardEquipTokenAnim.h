#pragma once
// The animation on a card's random-reveal effect. So far the least the reveal
// effects rely on: its animating flag and its routines; the prizes area
// completes it.

#include "engine/Behaviour.h"

class RandomCardEquipTokenAnim : public engine::MonoBehaviour {
 public:
  bool animating = false;
};
