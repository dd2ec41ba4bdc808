#pragma once
// The matchmaking page: the back key while its button is up, the aborted
// matching the connection asks about, and what the page waits for of the
// tutorial, the emotes, the looks and analytics.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindMatchMakingPage(UnwiredList& waiting);

}  // namespace freekick::app
