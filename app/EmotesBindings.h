#pragma once
// Emotes: the catalogue at every configuration, the equipped set from the
// session and back to the slot store, the emotes each queue request and match
// start carry, and the pages' counts.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindEmotes(UnwiredList& waiting);

}  // namespace freekick::app
