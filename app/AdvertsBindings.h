#pragma once
// The advert stack: the desktop advertising SDK behind the platform's
// interface, and the ads wrapper's diagnostics in the game's log. The game's
// advert manager, which derives the ad center, is still waiting.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindAdverts(UnwiredList& waiting);

}  // namespace freekick::app
