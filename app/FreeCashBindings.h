#pragma once
// The free-cash popup and its video ladder: the server's free-coins and
// ladder answers reach the popup while it is up, and the lobby's buttons
// learn whether the ladder is still open.

#include "app/UnwiredList.h"

namespace freekick::app {

// After the advert manager's and the lobby's bindings.
void BindFreeCash(UnwiredList& waiting);

}  // namespace freekick::app
