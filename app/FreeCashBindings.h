#pragma once
// The free-cash popup and its video ladder, and the interstitial before a
// page: the server's free-coins and ladder answers reach the popup while it
// is up, the lobby's buttons learn whether the ladder is still open, and the
// reward pages leave through the interstitial's decision.

#include "app/UnwiredList.h"

namespace freekick::app {

// After the advert manager's and the lobby's bindings.
void BindFreeCash(UnwiredList& waiting);

}  // namespace freekick::app
