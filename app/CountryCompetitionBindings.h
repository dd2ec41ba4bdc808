#pragma once
// The country competition: its traffic with the game server, the session
// state's steps that feed it, and the connecting panel's main-page flag.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindCountryCompetition(UnwiredList& waiting);

}  // namespace freekick::app
