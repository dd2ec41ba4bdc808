#pragma once
// The advert stack: the desktop advertising SDK behind the platform's
// interface, the ads wrapper's diagnostics in the game's log, and the game's
// advert manager fed by the configuration.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindAdverts(UnwiredList& waiting);
// Before the configuration's steps are listed.
void BindAdvertSheets();

}  // namespace freekick::app
