#pragma once
// The club pages wired into the client: the club page and its popups shown
// where the club manager, the main page and the footer ask for them.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindClubPages(UnwiredList& waiting);

}  // namespace freekick::app
