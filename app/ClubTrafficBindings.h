#pragma once
// The connection's club, club league and mission answers: the club module and
// the missions manager that take them are not built, so their hooks are
// listed as waiting, each with the method that will receive it.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindClubAndMissionTraffic(UnwiredList& waiting);

}  // namespace freekick::app
