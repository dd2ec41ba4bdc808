#pragma once
// Street trickshots: the schedule of the session, the mode's three answers,
// the main page's entry and what the mode asks of downloads, the player and
// the enter panel.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindTrickshots(UnwiredList& waiting);

}  // namespace freekick::app
