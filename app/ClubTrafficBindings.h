#pragma once
// The connection's club and club league answers, handed to the game's club
// server module (none while no club manager is in the scene).

#include "app/UnwiredList.h"

namespace freekick::app {

void BindClubAndMissionTraffic(UnwiredList& waiting);

}  // namespace freekick::app
