#pragma once
// The lobby's popups and the hub: what opens them and what they reach.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindLobbyPopups(UnwiredList& waiting);

}  // namespace freekick::app
