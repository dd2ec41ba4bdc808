#pragma once
// The promotion engine: torn down before each session state replaces the
// profile, built again with the game's delegates once the new profile is in,
// and given the promotion clock every frame.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindPromotionEngine(UnwiredList& waiting);

}  // namespace freekick::app
