#pragma once
// The special events: the connection's event steps and pushes reach the
// events manager, the game controller reads the running event through it,
// and what the events still wait for is listed.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindSpecialEvents(UnwiredList& waiting);

}  // namespace freekick::app
