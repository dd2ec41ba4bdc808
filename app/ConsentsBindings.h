#pragma once
// The consent flow in the client: asked at every session state, kept per
// player, and in front of every rewarded video.

#include "app/UnwiredList.h"

namespace freekick::app {

// After BindAdverts.
void BindConsents(UnwiredList& waiting);

}  // namespace freekick::app
