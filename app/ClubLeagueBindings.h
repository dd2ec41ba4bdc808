#pragma once
// The club league wired into the client: the club page's league tab and
// what its buttons open.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindClubLeague(UnwiredList& waiting);

}  // namespace freekick::app
