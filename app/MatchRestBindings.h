#pragma once
// The rest of the match: the ball's effects and bonuses, the quick chat,
// the keeper camera and the match outcome. The hooks whose other side exists
// are bound here, the others listed as waiting.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindMatchRest(UnwiredList& waiting);

}  // namespace freekick::app
